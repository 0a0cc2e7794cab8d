// Unit questions typed in the search field.
#include "FuzzSupport.h"
#include "UnitConversion.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    UnitConversion::answer(FuzzSupport::text(data, size));
    return 0;
}
