// The synced layout file written by another device.
#include "FuzzSupport.h"
#include "SyncPayload.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SyncPayload::fromJsonBytes(FuzzSupport::bytes(data, size));
    return 0;
}
