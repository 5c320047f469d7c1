// The search for recorders against the simulated library: entry texts, the
// call order, failures part way, and the limit of the serial table.
#include <string>
#include <vector>

#include "SimDriver.h"
#include "device/DeviceSearch.h"

namespace krv31q::test {
namespace {

class DeviceSearch : public SimDriverTest {};

// Reduces entries to their shown texts, so cases can be written as plain strings.
std::vector<std::string> Texts(const std::vector<DeviceEntry>& entries)
{
    std::vector<std::string> texts;
    for (const DeviceEntry& entry : entries)
        texts.push_back(entry.Text);
    return texts;
}

struct ListingCase {
    const char* Name;
    const char* Devices;
    std::vector<std::string> Texts;
};

// Makes gtest name a failing parameter by its case name only.
void PrintTo(const ListingCase& c, std::ostream* os)
{
    *os << c.Name;
}

class DeviceListing : public DeviceSearch, public ::testing::WithParamInterface<ListingCase> {};

TEST_P(DeviceListing, ListsEveryRecorderAndClosesItAgain)
{
    const ListingCase& c = GetParam();
    Configure({{"KRV31Q_SIM_DEVICES", c.Devices}});
    // The list starts with a stale entry and the message with text, which shows that a successful
    // search replaces the list and leaves the message alone.
    std::vector<DeviceEntry> entries{{99, 0, "stale"}};
    std::string message = "untouched";
    EXPECT_TRUE(SearchDevices(Driver(), entries, message));
    EXPECT_EQ(Texts(entries), c.Texts);
    EXPECT_EQ(message, "untouched");
    EXPECT_EQ(OpenHandles(), 0);
}

// The cases show a type other than S or T listed as "?", a serial printed signed (-3, 2147483647),
// and an empty device list still succeeding with no entries.
INSTANTIATE_TEST_SUITE_P(
    Recorders, DeviceListing,
    ::testing::Values(ListingCase{"SAndT", "S:10,T:7", {"S/10", "T/7"}},
                      ListingCase{"UnknownType", "2:5", {"?/5"}},
                      ListingCase{"NegativeSerial", "255:-3,T:2147483647", {"?/-3", "T/2147483647"}},
                      ListingCase{"NoRecorder", "", {}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(DeviceSearch, AsksSerialOpenTypeCloseForEachIndexInTurn)
{
    Configure({{"KRV31Q_SIM_DEVICES", "S:10,T:7"}});
    std::vector<DeviceEntry> entries;
    std::string message;
    ASSERT_TRUE(SearchDevices(Driver(), entries, message));
    EXPECT_EQ(entries, (std::vector<DeviceEntry>{{10, 0, "S/10"}, {7, 1, "T/7"}}));
    // Each recorder is opened by its serial only long enough to read its type, and it is closed
    // before the next index is asked.
    EXPECT_EQ(Log(), (std::vector<std::string>{
                         "KRV31Q_GetNumberOfDevices() -> 0 count=2",
                         "KRV31Q_GetSerialNumber(index=0) -> 0 serial=10",
                         "KRV31Q_OpenBySerialNumber(serial=10) -> 0 handle=1",
                         "KRV31Q_GetDeviceType(handle=1) -> 0 type=0",
                         "KRV31Q_Close(handle=1) -> 0",
                         "KRV31Q_GetSerialNumber(index=1) -> 0 serial=7",
                         "KRV31Q_OpenBySerialNumber(serial=7) -> 0 handle=2",
                         "KRV31Q_GetDeviceType(handle=2) -> 0 type=1",
                         "KRV31Q_Close(handle=2) -> 0",
                     }));
}

struct FailureCase {
    const char* Name;
    const char* Fault;
    const char* Message;
    std::vector<std::string> Kept;
    const char* LastCall;  // the start of the last line of the call log
};

void PrintTo(const FailureCase& c, std::ostream* os)
{
    *os << c.Name;
}

class DeviceSearchFailure : public DeviceSearch, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(DeviceSearchFailure, EndsWithTheMessageKeepsTheEntriesSoFarAndLeavesNothingOpen)
{
    const FailureCase& c = GetParam();
    // Three recorders with one injected fault; the cases show that the fault names the call, which
    // occurrence of it fails and the code it returns.
    Configure({{"KRV31Q_SIM_DEVICES", "S:10,T:7,S:3"}, {"KRV31Q_SIM_FAULTS", c.Fault}});
    std::vector<DeviceEntry> entries;
    std::string message;
    EXPECT_FALSE(SearchDevices(Driver(), entries, message));
    EXPECT_EQ(message, c.Message);
    EXPECT_EQ(Texts(entries), c.Kept);
    EXPECT_EQ(OpenHandles(), 0);
    // Nothing is asked after the failing call but the close of the recorder it left open.
    const std::vector<std::string> log = Log();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().rfind(c.LastCall, 0), 0u) << log.back();
}

// In FirstType, the type query fails on handle 1, so nothing is kept and the last call is that
// handle's close. In SecondSerial, S/10 is kept and the failing GetSerialNumber(index=1) is the
// last call. Code -1 gets the message that DriverResultText gives every undefined code.
INSTANTIATE_TEST_SUITE_P(
    Calls, DeviceSearchFailure,
    ::testing::Values(
        FailureCase{"Count", "GetNumberOfDevices@1=2", "デバイスが見つかりません", {}, "KRV31Q_GetNumberOfDevices() -> 2"},
        FailureCase{"SecondSerial", "GetSerialNumber@2=1", "デバイスＩＤが無効です", {"S/10"}, "KRV31Q_GetSerialNumber(index=1) -> 1"},
        FailureCase{"SecondOpen", "OpenBySerialNumber@2=3", "デバイスをオープンできません", {"S/10"},
                    "KRV31Q_OpenBySerialNumber(serial=7) -> 3"},
        FailureCase{"FirstType", "GetDeviceType@1=5", "通信エラーが発生しました", {}, "KRV31Q_Close(handle=1) -> 0"},
        FailureCase{"ThirdType", "GetDeviceType@3=7", "メモリエラーが発生しました", {"S/10", "T/7"},
                    "KRV31Q_Close(handle=3) -> 0"},
        FailureCase{"UndefinedCode", "GetSerialNumber@1=-1", "未定義のエラーが発生しました", {}, "KRV31Q_GetSerialNumber(index=0) -> -1"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(DeviceSearch, ListsTheFirst127RecordersOnlyAndNeverAsksPastThem)
{
    std::string devices;
    // Builds "S:1,S:2,...,S:130", three more recorders than the search lists.
    for (int serial = 1; serial <= 130; ++serial)
        devices += (serial == 1 ? "S:" : ",S:") + std::to_string(serial);
    Configure({{"KRV31Q_SIM_DEVICES", devices}});
    std::vector<DeviceEntry> entries;
    std::string message;
    ASSERT_TRUE(SearchDevices(Driver(), entries, message));
    ASSERT_EQ(entries.size(), 127u);
    EXPECT_EQ(entries.back().Text, "S/127");
    // The last serial asked is index 126, so indices 127 to 129 are never queried.
    EXPECT_EQ(LogOf("KRV31Q_GetSerialNumber").back(), "KRV31Q_GetSerialNumber(index=126) -> 0 serial=127");
    EXPECT_EQ(OpenHandles(), 0);

    std::array<int32_t, DeviceSerialCapacity> serials{};
    // The table is prefilled with -7, so the checks on both ends show that StoreDeviceSerials
    // wrote them from the 127 entries.
    serials.fill(-7);
    StoreDeviceSerials(entries, serials);
    EXPECT_EQ(serials.front(), 1);
    EXPECT_EQ(serials.back(), 127);
}

}  // namespace
}  // namespace krv31q::test
