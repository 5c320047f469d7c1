/*
 * Loads test libraries through CDriverLibrary and checks that a complete one binds all thirteen
 * entry points and reaches the library's own code. A library that is missing or lacks one name
 * fails to load and leaves every slot empty, and Unload clears the slots again. A second Load
 * keeps the first binding, and IsLibraryPresent reports whether a library can be found.
 */
#include "device/DriverLibrary.h"

#include <gtest/gtest.h>

namespace krv31q {
namespace {

// True if any of the thirteen function pointers is set; a failed Load or an Unload must leave this
// false.
bool AnySlotBound(const DriverEntryPoints& e)
{
    return e.GetNumberOfDevices || e.GetSerialNumber || e.Open || e.OpenBySerialNumber || e.Close
           || e.GetDeviceType || e.Start || e.TriggerStart || e.Stop || e.GetStatus
           || e.GetMemoryWriteCount || e.GetTriggerAddr || e.ReadMemory;
}

TEST(DriverLibrary, BindsAllThirteenEntryPointsOfACompleteLibrary)
{
    CDriverLibrary driver(FULL_DRIVER_PATH);
    ASSERT_TRUE(driver.Load());
    const DriverEntryPoints& e = driver.Entry();
    EXPECT_TRUE(e.GetNumberOfDevices && e.GetSerialNumber && e.Open && e.OpenBySerialNumber
                && e.Close && e.GetDeviceType && e.Start && e.TriggerStart && e.Stop
                && e.GetStatus && e.GetMemoryWriteCount && e.GetTriggerAddr && e.ReadMemory);
    // The slots reach the library's own code.
    int32_t serial = 0;
    // The expected values are what the library at FULL_DRIVER_PATH returns; they only show the
    // slot calls into it.
    EXPECT_EQ(e.GetSerialNumber(3, &serial), 0);
    EXPECT_EQ(serial, 1003);
    EXPECT_EQ(e.ReadMemory(1, nullptr, 0, 1), 7);
    driver.Unload();
    EXPECT_FALSE(driver.IsLoaded());
    EXPECT_FALSE(AnySlotBound(driver.Entry()));
}

TEST(DriverLibrary, ALibraryLackingOneNameCountsAsNotInstalledAndLeavesNoSlotBound)
{
    CDriverLibrary driver(LACKING_DRIVER_PATH);
    EXPECT_FALSE(driver.Load());
    EXPECT_FALSE(driver.IsLoaded());
    EXPECT_FALSE(AnySlotBound(driver.Entry()));
}

TEST(DriverLibrary, AMissingLibraryFailsToLoad)
{
    CDriverLibrary driver("libKRV31Q-does-not-exist.so");
    EXPECT_FALSE(driver.Load());
    EXPECT_FALSE(AnySlotBound(driver.Entry()));
    EXPECT_FALSE(IsLibraryPresent("libftd2xx-does-not-exist.so"));
}

TEST(DriverLibrary, ASecondLoadSucceedsWithoutLoadingAgain)
{
    CDriverLibrary driver(FULL_DRIVER_PATH);
    ASSERT_TRUE(driver.Load());
    int32_t loads = 0;
    // The value returned before and after the second Load is compared, as is the pointer itself;
    // both staying equal shows the library was not loaded a second time.
    driver.Entry().GetNumberOfDevices(&loads);
    const auto first = driver.Entry().GetNumberOfDevices;
    ASSERT_TRUE(driver.Load());
    int32_t loadsAfter = 0;
    driver.Entry().GetNumberOfDevices(&loadsAfter);
    EXPECT_EQ(loadsAfter, loads);
    EXPECT_EQ(driver.Entry().GetNumberOfDevices, first);
}

TEST(DriverLibrary, PresenceTestLoadsAndReleases)
{
    EXPECT_TRUE(IsLibraryPresent(FULL_DRIVER_PATH));
}

}  // namespace
}  // namespace krv31q
