// The layout file and its backup, which share one reader.
#include "FuzzSupport.h"
#include "LaunchState.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (const auto state = LaunchState::fromJsonBytes(FuzzSupport::bytes(data, size)))
        LaunchState::fromJsonBytes(state->toJsonBytes());
    return 0;
}
