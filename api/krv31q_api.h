#pragma once
// The recorder driver's C interface: thirteen entry points, each returning a
// result code (0 = success). Out-parameters are valid only after a 0.

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

int32_t KRV31Q_GetNumberOfDevices(int32_t* count);
int32_t KRV31Q_GetSerialNumber(int32_t index, int32_t* serial);
int32_t KRV31Q_Open(uint8_t* handle);
int32_t KRV31Q_OpenBySerialNumber(int32_t serial, uint8_t* handle);
int32_t KRV31Q_Close(uint8_t handle);
int32_t KRV31Q_GetDeviceType(uint8_t handle, uint8_t* type);
int32_t KRV31Q_Start(uint8_t handle, uint8_t clockSource, int32_t clockFactor,
                     int32_t sampleCount);
int32_t KRV31Q_TriggerStart(uint8_t handle, uint8_t clockSource, int32_t clockFactor,
                            int32_t postTriggerCount, uint8_t triggerKind, double threshold,
                            int32_t triggerCount);
int32_t KRV31Q_Stop(uint8_t handle);
// The viewer passes null for running, overflow and error; only the trigger flag is read.
int32_t KRV31Q_GetStatus(uint8_t handle, uint8_t* running, uint8_t* triggerFlag,
                         uint8_t* overflow, uint8_t* error);
int32_t KRV31Q_GetMemoryWriteCount(uint8_t handle, int32_t* count);
int32_t KRV31Q_GetTriggerAddr(uint8_t handle, int32_t* address);
int32_t KRV31Q_ReadMemory(uint8_t handle, double* destination, int32_t startAddress,
                          int32_t count);

#ifdef __cplusplus
}
#endif

#ifdef __cplusplus
// Pointer types for binding the entry points at run time.
namespace krv31q::api {
using GetNumberOfDevicesFn = decltype(&KRV31Q_GetNumberOfDevices);
using GetSerialNumberFn = decltype(&KRV31Q_GetSerialNumber);
using OpenFn = decltype(&KRV31Q_Open);
using OpenBySerialNumberFn = decltype(&KRV31Q_OpenBySerialNumber);
using CloseFn = decltype(&KRV31Q_Close);
using GetDeviceTypeFn = decltype(&KRV31Q_GetDeviceType);
using StartFn = decltype(&KRV31Q_Start);
using TriggerStartFn = decltype(&KRV31Q_TriggerStart);
using StopFn = decltype(&KRV31Q_Stop);
using GetStatusFn = decltype(&KRV31Q_GetStatus);
using GetMemoryWriteCountFn = decltype(&KRV31Q_GetMemoryWriteCount);
using GetTriggerAddrFn = decltype(&KRV31Q_GetTriggerAddr);
using ReadMemoryFn = decltype(&KRV31Q_ReadMemory);
}  // namespace krv31q::api
#endif
