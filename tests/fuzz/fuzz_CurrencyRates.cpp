// The exchange-rate service's answer.
#include "CurrencyRates.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The decoded result is dropped, since the decoding itself is under test.
    CurrencyRates::decode(FuzzSupport::bytes(data, size));
    return 0;
}
