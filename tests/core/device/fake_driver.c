/* A driver library that answers every call with a fixed result, for the
   binding tests. KRV31Q_GetNumberOfDevices reports how often it was loaded. */
#include <krv31q_api.h>
#include <stddef.h>

/* Static storage starts at zero each time the library is mapped, and the constructor below runs
   once per mapping. */
static int32_t load_count;
__attribute__((constructor)) static void on_load(void) { ++load_count; }

/* Returns the load counter through the ordinary entry point, so a binding test can observe loads
   without any extra symbol. */
int32_t KRV31Q_GetNumberOfDevices(int32_t* count) { *count = load_count; return 0; }
/* Serial is 1000 plus the index: index 2 gives 1002, so a test can see the index was passed
   through. */
int32_t KRV31Q_GetSerialNumber(int32_t index, int32_t* serial) { *serial = 1000 + index; return 0; }
int32_t KRV31Q_Open(uint8_t* handle) { *handle = 1; return 0; }
int32_t KRV31Q_OpenBySerialNumber(int32_t serial, uint8_t* handle) { (void)serial; *handle = 1; return 0; }
int32_t KRV31Q_Close(uint8_t handle) { (void)handle; return 0; }
int32_t KRV31Q_GetDeviceType(uint8_t handle, uint8_t* type) { (void)handle; *type = 0; return 0; }
int32_t KRV31Q_Start(uint8_t h, uint8_t s, int32_t f, int32_t n) { (void)h; (void)s; (void)f; (void)n; return 0; }
int32_t KRV31Q_TriggerStart(uint8_t h, uint8_t s, int32_t f, int32_t n, uint8_t k, double t, int32_t c)
{ (void)h; (void)s; (void)f; (void)n; (void)k; (void)t; (void)c; return 0; }
int32_t KRV31Q_Stop(uint8_t handle) { (void)handle; return 0; }
/* Only the flag output is written, always 1; the other three outputs are left as the caller set
   them. */
int32_t KRV31Q_GetStatus(uint8_t h, uint8_t* a, uint8_t* flag, uint8_t* b, uint8_t* c)
{ (void)h; (void)a; (void)b; (void)c; *flag = 1; return 0; }
int32_t KRV31Q_GetMemoryWriteCount(uint8_t handle, int32_t* count) { (void)handle; *count = 0; return 0; }
int32_t KRV31Q_GetTriggerAddr(uint8_t handle, int32_t* address) { (void)handle; *address = 0; return 0; }
#ifndef FAKE_DRIVER_WITHOUT_READ_MEMORY
/* Leaving this symbol out under FAKE_DRIVER_WITHOUT_READ_MEMORY gives the binding a library
   without one entry point; otherwise every read fails with 7 and leaves the buffer alone. */
int32_t KRV31Q_ReadMemory(uint8_t h, double* d, int32_t a, int32_t n) { (void)h; (void)d; (void)a; (void)n; return 7; }
#endif
