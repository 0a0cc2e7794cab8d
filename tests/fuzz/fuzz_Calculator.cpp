// Arithmetic typed in the search field.
#include "Calculator.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Calculator::answer(FuzzSupport::text(data, size));
    return 0;
}
