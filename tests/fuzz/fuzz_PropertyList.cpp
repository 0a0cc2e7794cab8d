// Property lists from outside: Info.plist files, user defaults and other
// apps' preference domains, read as a Qt tree and as an editable document.
#include "FuzzSupport.h"
#include "PropertyList.h"
#include "PropertyListDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = FuzzSupport::bytes(data, size);
    if (const auto value = PropertyList::fromData(input))
        PropertyList::toData(*value, PropertyList::Format::binary);
    // The app's own defaults file, read with a bound that grows with the file.
    PropertyList::fromData(input, PropertyList::Origin::ownFile);
    if (auto document = PropertyListDocument::fromData(input)) {
        document->value(QStringLiteral("persistent-apps"));
        document->appendToArray(QStringLiteral("persistent-apps"), {QVariantMap{{QStringLiteral("tile-type"), 1}}});
        document->toData(PropertyList::Format::xml);
        document->toData(PropertyList::Format::binary);
    }
    return 0;
}
