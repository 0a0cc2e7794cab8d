/*
 * Turns JPEG 2000 bytes into a QImage through OpenJPEG. decode picks the codec by signature,
 * streams the bytes from a MemorySource through the read, skip and seek callbacks, and reads the
 * header to learn the size. That size settles how far to reduce the resolution, which has to be
 * set after the header is read and before the pixels are decoded. isReadable then checks the
 * decoded components, because toQImage indexes them without checks of its own. A failure at any of
 * these steps ends in a null image.
 */
#include "Jpeg2000Image.h"

#include <QLoggingCategory>

#include <openjpeg.h>

#include <algorithm>
#include <cstring>
#include <memory>

Q_LOGGING_CATEGORY(lcJpeg2000, "com.zelo.launch.icons.jpeg2000")

namespace {

constexpr char jp2Signature[] = "\x00\x00\x00\x0C\x6A\x50\x20\x20\x0D\x0A\x87\x0A";
constexpr char codestreamSignature[] = "\xFF\x4F\xFF\x51";

bool beginsWith(QByteArrayView data, const char* signature, qsizetype length)
{
    return data.size() >= length && std::memcmp(data.data(), signature, size_t(length)) == 0;
}

bool isJp2File(QByteArrayView data)
{
    // sizeof less one drops the closing NUL; strlen would not do, as the signature itself starts
    // with zero bytes.
    return beginsWith(data, jp2Signature, sizeof jp2Signature - 1);
}

bool isCodestream(QByteArrayView data)
{
    return beginsWith(data, codestreamSignature, sizeof codestreamSignature - 1);
}

// OpenJPEG reads through callbacks; these serve it the bytes in memory.
struct MemorySource {
    QByteArrayView data;
    OPJ_SIZE_T offset = 0;

    // The callbacks keep offset at or below the size, so this cannot wrap.
    OPJ_SIZE_T left() const { return OPJ_SIZE_T(data.size()) - offset; }
};

OPJ_SIZE_T readFromMemory(void* buffer, OPJ_SIZE_T wanted, void* user)
{
    auto* source = static_cast<MemorySource*>(user);
    const OPJ_SIZE_T count = std::min(wanted, source->left());
    // OpenJPEG takes -1, not 0, as the end of the stream.
    if (count == 0)
        return OPJ_SIZE_T(-1);
    std::memcpy(buffer, source->data.data() + source->offset, count);
    source->offset += count;
    return count;
}

OPJ_OFF_T skipInMemory(OPJ_OFF_T count, void* user)
{
    auto* source = static_cast<MemorySource*>(user);
    if (count < 0) {
        // Clamped at the start, and the distance really moved is returned: from offset 10, a skip
        // of -25 moves back 10 and returns -10.
        const OPJ_SIZE_T back = std::min(OPJ_SIZE_T(-count), source->offset);
        source->offset -= back;
        return -OPJ_OFF_T(back);
    }
    const OPJ_SIZE_T forward = std::min(OPJ_SIZE_T(count), source->left());
    source->offset += forward;
    return OPJ_OFF_T(forward);
}

OPJ_BOOL seekInMemory(OPJ_OFF_T position, void* user)
{
    auto* source = static_cast<MemorySource*>(user);
    // The position just past the last byte is valid; nothing is left to read there.
    if (position < 0 || OPJ_SIZE_T(position) > OPJ_SIZE_T(source->data.size()))
        return OPJ_FALSE;
    source->offset = OPJ_SIZE_T(position);
    return OPJ_TRUE;
}

void ignoreMessage(const char*, void*) {}

void logMessage(const char* message, void*)
{
    qCDebug(lcJpeg2000) << QByteArray(message).trimmed();
}

struct CodecDeleter {
    void operator()(opj_codec_t* codec) const { opj_destroy_codec(codec); }
};
struct StreamDeleter {
    void operator()(opj_stream_t* stream) const { opj_stream_destroy(stream); }
};
struct ImageDeleter {
    void operator()(opj_image_t* image) const { opj_image_destroy(image); }
};
using Codec = std::unique_ptr<opj_codec_t, CodecDeleter>;
using Stream = std::unique_ptr<opj_stream_t, StreamDeleter>;
using Image = std::unique_ptr<opj_image_t, ImageDeleter>;

Codec decoderFor(QByteArrayView data)
{
    Codec codec(opj_create_decompress(isJp2File(data) ? OPJ_CODEC_JP2 : OPJ_CODEC_J2K));
    if (!codec)
        return nullptr;
    opj_set_info_handler(codec.get(), ignoreMessage, nullptr);
    opj_set_warning_handler(codec.get(), logMessage, nullptr);
    opj_set_error_handler(codec.get(), logMessage, nullptr);
    opj_dparameters_t parameters;
    opj_set_default_decoder_parameters(&parameters);
    if (!opj_setup_decoder(codec.get(), &parameters))
        return nullptr;
    return codec;
}

Stream streamOver(MemorySource& source)
{
    Stream stream(opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, OPJ_TRUE));
    if (!stream)
        return nullptr;
    opj_stream_set_read_function(stream.get(), readFromMemory);
    opj_stream_set_skip_function(stream.get(), skipInMemory);
    opj_stream_set_seek_function(stream.get(), seekInMemory);
    // The stream only borrows source, and the null free function keeps OpenJPEG from trying to
    // release it.
    opj_stream_set_user_data(stream.get(), &source, nullptr);
    opj_stream_set_user_data_length(stream.get(), OPJ_UINT64(source.data.size()));
    return stream;
}

// How many times the image may be halved and still cover the wanted size.
OPJ_UINT32 reductionFor(opj_codec_t* codec, const opj_image_t& image, int wantedPixels)
{
    if (wantedPixels <= 0)
        return 0;
    opj_codestream_info_v2_t* info = opj_get_cstr_info(codec);
    if (!info)
        return 0;
    // With n resolutions the image can be halved n - 1 times. The number is copied out before the
    // info is destroyed.
    OPJ_UINT32 resolutions = info->m_default_tile_info.tccp_info ? info->m_default_tile_info.tccp_info[0].numresolutions : 1;
    opj_destroy_cstr_info(&info);
    const OPJ_UINT32 width = image.x1 - image.x0;
    const OPJ_UINT32 height = image.y1 - image.y0;
    OPJ_UINT32 reduction = 0;
    // For a 1024 by 1024 image with 6 resolutions and 200 wanted, 512 and 256 still cover it but
    // 128 does not, so the result is 2.
    while (reduction + 1 < resolutions && (width >> (reduction + 1)) >= OPJ_UINT32(wantedPixels)
           && (height >> (reduction + 1)) >= OPJ_UINT32(wantedPixels))
        ++reduction;
    return reduction;
}

// One sample scaled to eight bits.
int eightBits(const opj_image_comp_t& component, size_t index)
{
    int value = component.data[index];
    // Moves signed samples to start at zero: at 8 bits, -128 to 127 become 0 to 255.
    if (component.sgnd)
        value += 1 << (component.prec - 1);
    // Deeper samples lose their low bits, 4095 at 12 bits giving 255; shallower ones are
    // stretched, 15 at 4 bits giving 15 * 255 / 15 = 255.
    if (component.prec > 8)
        value >>= component.prec - 8;
    else if (component.prec < 8)
        value = value * 255 / ((1 << component.prec) - 1);
    return std::clamp(value, 0, 255);
}

bool isReadable(const opj_image_t& image)
{
    if (image.numcomps < 1 || image.numcomps > 4)
        return false;
    if (image.color_space != OPJ_CLRSPC_SRGB && image.color_space != OPJ_CLRSPC_GRAY
        && image.color_space != OPJ_CLRSPC_UNSPECIFIED)
        return false;
    const opj_image_comp_t& first = image.comps[0];
    if (first.w == 0 || first.h == 0 || first.w > OPJ_UINT32(Jpeg2000Image::maximumPixels)
        || first.h > OPJ_UINT32(Jpeg2000Image::maximumPixels))
        return false;
    for (OPJ_UINT32 index = 0; index < image.numcomps; ++index) {
        const opj_image_comp_t& component = image.comps[index];
        // One index serves all components in toQImage, so a subsampled one is refused. The range
        // of prec keeps the shifts in eightBits valid.
        if (!component.data || component.w != first.w || component.h != first.h || component.prec < 1
            || component.prec > 16)
            return false;
    }
    return true;
}

QImage toQImage(const opj_image_t& image)
{
    const opj_image_comp_t* comps = image.comps;
    const int width = int(comps[0].w);
    const int height = int(comps[0].h);
    const bool colour = image.numcomps >= 3;
    // With two or four components the last one is alpha; with one or two the first is grey and is
    // repeated for green and blue.
    const bool alpha = image.numcomps == 2 || image.numcomps == 4;
    QImage result(width, height, QImage::Format_ARGB32);
    if (result.isNull())
        return {};
    for (int y = 0; y < height; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const size_t at = size_t(y) * size_t(width) + size_t(x);
            const int red = eightBits(comps[0], at);
            const int green = colour ? eightBits(comps[1], at) : red;
            const int blue = colour ? eightBits(comps[2], at) : red;
            const int opacity = alpha ? eightBits(comps[image.numcomps - 1], at) : 255;
            line[x] = qRgba(red, green, blue, opacity);
        }
    }
    return result;
}

} // namespace

bool Jpeg2000Image::recognizes(QByteArrayView data)
{
    return isJp2File(data) || isCodestream(data);
}

QImage Jpeg2000Image::decode(QByteArrayView data, int wantedPixels)
{
    if (!recognizes(data))
        return {};
    // Declared before the stream that reads from it, so it is destroyed after it.
    MemorySource source{data};
    Codec codec = decoderFor(data);
    Stream stream = codec ? streamOver(source) : nullptr;
    if (!stream)
        return {};
    opj_image_t* header = nullptr;
    if (!opj_read_header(stream.get(), codec.get(), &header))
        return {};
    Image image(header);
    const OPJ_UINT32 reduction = reductionFor(codec.get(), *image, wantedPixels);
    // Judged after reduction and before decoding, so a 16384 pixel image halved once to 8192
    // passes, and a larger result costs no pixel decoding.
    if ((image->x1 - image->x0) >> reduction > OPJ_UINT32(maximumPixels)
        || (image->y1 - image->y0) >> reduction > OPJ_UINT32(maximumPixels))
        return {};
    if (reduction > 0 && !opj_set_decoded_resolution_factor(codec.get(), reduction))
        return {};
    if (!opj_decode(codec.get(), stream.get(), image.get()) || !opj_end_decompress(codec.get(), stream.get()))
        return {};
    return isReadable(*image) ? toQImage(*image) : QImage();
}
