/* Stands in for the USB chip's D2XX driver library. The viewer only checks
   that a library of this name loads; this one function lets a test tell the
   project's own copy from another. */
#include <stdint.h>

__attribute__((visibility("default"))) int32_t KRV31QSim_Ftd2xxPresent(void)
{
    return 1;
}
