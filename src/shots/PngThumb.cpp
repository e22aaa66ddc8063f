#include "shots/PngThumb.h"

#include "platform/LargePages.h"

#include <QFile>
#include <libdeflate.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace PngThumb {
namespace {
// Beyond this the inflated rows would be too large to hold at once; the general decoder refuses too.
constexpr quint64 largestRaw = 256ull * 1024 * 1024;

quint32 be32(const uchar* p) { return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | p[3]; }

struct Header {
    quint32 width = 0;
    quint32 height = 0;
    int channels = 0;  // 3: RGB, 4: RGBA, 8 bits each
};

constexpr uchar signature[8] = {137, 80, 78, 71, 13, 10, 26, 10};

// The header of a whole PNG of a kind read here, its image data gathered into `data` (room for
// `size` bytes) and their length into `dataSize`; none otherwise.
std::optional<Header> chunks(const uchar* p, quint64 size, uchar* data, quint64& dataSize) {
    dataSize = 0;
    if (size < 8 || std::memcmp(p, signature, 8) != 0) return std::nullopt;
    std::optional<Header> header;
    bool dataEnded = false;
    for (quint64 at = 8; at + 12 <= size;) {
        const quint64 length = be32(p + at);
        if (length > 0x7fffffff || at + 12 + length > size) return std::nullopt;
        const uchar* type = p + at + 4;
        const uchar* body = type + 4;
        const auto is = [type](const char* name) { return std::memcmp(type, name, 4) == 0; };
        const bool critical = (type[0] & 0x20) == 0;
        if (critical && libdeflate_crc32(0, type, size_t(length + 4)) != be32(body + length)) return std::nullopt;
        if (!header && !is("IHDR")) return std::nullopt;
        if (is("IHDR")) {
            if (header || length != 13) return std::nullopt;
            const int depth = body[8], colour = body[9];
            // Only 8-bit RGB and RGBA, not interlaced: what screenshot tools write.
            if (depth != 8 || (colour != 2 && colour != 6) || body[10] != 0 || body[11] != 0 || body[12] != 0)
                return std::nullopt;
            header = Header{be32(body), be32(body + 4), colour == 6 ? 4 : 3};
            if (header->width == 0 || header->height == 0) return std::nullopt;
        } else if (is("IDAT")) {
            if (dataEnded) return std::nullopt;
            std::memcpy(data + dataSize, body, size_t(length));
            dataSize += length;
        } else if (is("IEND")) {
            return dataSize == 0 ? std::nullopt : header;
        } else {
            dataEnded = dataEnded || dataSize > 0;
            // A see-through colour or a turn would change the picture; other critical chunks are unknown.
            if (is("tRNS") || is("eXIf") || (critical && !is("PLTE"))) return std::nullopt;
        }
        at += 12 + length;
    }
    return std::nullopt;  // cut short before its end chunk
}

int paeth(int a, int b, int c) {
    const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
    // a when it is nearest, else b when nearer than c, else c; without branches, which noise defeats
    const int nearer = pb < pa ? b : a;
    return pc < std::min(pa, pb) ? c : nearer;
}

// Undoes the row's filter in place; `prior` is the row above as unfiltered (zeros for the first).
// The pixel to the left is kept in registers, channel by channel: read back from the row just written
// it would wait for each store.
template <int bpp>
bool unfilterRow(int filter, uchar* __restrict row, const uchar* __restrict prior, size_t bytes) {
    int left[bpp] = {}, upLeft[bpp] = {};
    switch (filter) {
    case 0:
        return true;
    case 1:
        for (size_t i = 0; i < bytes; i += bpp)
#pragma GCC unroll 4
            for (int k = 0; k < bpp; ++k) row[i + k] = uchar(left[k] = uchar(row[i + k] + left[k]));
        return true;
    case 2:
        for (size_t i = 0; i < bytes; ++i) row[i] = uchar(row[i] + prior[i]);
        return true;
    case 3:
        for (size_t i = 0; i < bytes; i += bpp)
#pragma GCC unroll 4
            for (int k = 0; k < bpp; ++k) row[i + k] = uchar(left[k] = uchar(row[i + k] + ((left[k] + prior[i + k]) >> 1)));
        return true;
    case 4:
        for (size_t i = 0; i < bytes; i += bpp)
#pragma GCC unroll 4
            for (int k = 0; k < bpp; ++k) {
                const int up = prior[i + k];
                row[i + k] = uchar(left[k] = uchar(row[i + k] + paeth(left[k], up, upLeft[k])));
                upLeft[k] = up;
            }
        return true;
    default:
        return false;
    }
}

bool unfilter(int filter, uchar* row, const uchar* prior, size_t bytes, int bpp) {
    return bpp == 4 ? unfilterRow<4>(filter, row, prior, bytes) : unfilterRow<3>(filter, row, prior, bytes);
}

// Sums the source rows that fall on one thumbnail row, then writes their averages.
class Shrink {
public:
    Shrink(const Header& h, QImage& out) : h_(h), out_(out), sums_(size_t(out.width()) * 4), starts_(size_t(out.width()) + 1) {
        // Thumbnail column x averages the source columns from starts_[x] up to starts_[x + 1].
        for (int x = 0; x <= out.width(); ++x) starts_[size_t(x)] = quint32((quint64(x) * h.width + out.width() - 1) / out.width());
    }

    void add(quint32 y, const uchar* row) {
        const int target = int(quint64(y) * quint64(out_.height()) / h_.height);
        if (target != band_) flush();
        band_ = target;
        ++rows_;
        if (h_.channels == 3)
            addRow<3>(row);
        else
            addRow<4>(row);
    }

    void flush() {
        if (rows_ == 0) return;
        auto* line = reinterpret_cast<QRgb*>(out_.scanLine(band_));
        for (int x = 0; x < out_.width(); ++x) {
            const quint64* s = sums_.data() + x * 4;
            const quint64 n = quint64(starts_[size_t(x) + 1] - starts_[size_t(x)]) * rows_;
            if (h_.channels == 3) {
                line[x] = qRgb(int((s[0] + n / 2) / n), int((s[1] + n / 2) / n), int((s[2] + n / 2) / n));
            } else {
                const quint64 d = n * 255;  // premultiplied: colour sums carry the alpha
                line[x] = qRgba(int((s[0] + d / 2) / d), int((s[1] + d / 2) / d), int((s[2] + d / 2) / d), int((s[3] + n / 2) / n));
            }
        }
        std::fill(sums_.begin(), sums_.end(), 0);
        rows_ = 0;
    }

    bool opaque() const { return opaque_; }

private:
    // Each run of source pixels is summed in registers and added to its column once.
    template <int channels>
    void addRow(const uchar* row) {
        quint32 alphas = 255;
        for (size_t x = 0; x + 1 < starts_.size(); ++x) {
            quint64 r = 0, g = 0, b = 0, a = 0;
            for (const uchar *p = row + starts_[x] * channels, *end = row + starts_[x + 1] * channels; p < end; p += channels) {
                if constexpr (channels == 3) {
                    r += p[0];
                    g += p[1];
                    b += p[2];
                } else {
                    r += p[0] * p[3];
                    g += p[1] * p[3];
                    b += p[2] * p[3];
                    a += p[3];
                    alphas &= p[3];
                }
            }
            quint64* s = sums_.data() + x * 4;
            s[0] += r;
            s[1] += g;
            s[2] += b;
            s[3] += a;
        }
        opaque_ = opaque_ && alphas == 255;
    }

    const Header& h_;
    QImage& out_;
    std::vector<quint64> sums_;
    std::vector<quint32> starts_;
    int band_ = 0;
    quint64 rows_ = 0;
    bool opaque_ = true;
};

std::optional<QImage> decode(const uchar* file, quint64 fileSize, int pixels) {
    const LargePages gathered{size_t(fileSize)};
    quint64 dataSize = 0;
    const std::optional<Header> h = gathered.data() ? chunks(file, fileSize, gathered.data(), dataSize) : std::nullopt;
    if (!h || qMax(h->width, h->height) <= quint32(pixels)) return std::nullopt;
    const quint64 rowBytes = quint64(h->width) * quint64(h->channels);
    // Checked by division: a made-up width and height can wrap the product round to a few bytes.
    if (h->height > largestRaw / (rowBytes + 1)) return std::nullopt;
    const quint64 rawBytes = (rowBytes + 1) * h->height;
    const LargePages rows{size_t(rawBytes)};
    uchar* raw = rows.data();
    if (!raw) return std::nullopt;
    {
        const std::unique_ptr<libdeflate_decompressor, void (*)(libdeflate_decompressor*)> inflater(
            libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
        // Exactly the rows: data that ends early or runs on is a damaged file.
        if (!inflater || libdeflate_zlib_decompress(inflater.get(), gathered.data(), size_t(dataSize), raw, size_t(rawBytes),
                                                    nullptr) != LIBDEFLATE_SUCCESS)
            return std::nullopt;
    }

    const QSize size = QSize(int(h->width), int(h->height)).scaled(pixels, pixels, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    QImage out(size, h->channels == 4 ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    if (out.isNull()) return std::nullopt;
    Shrink shrink(*h, out);
    const std::vector<uchar> zeros(size_t(rowBytes), 0);
    const uchar* prior = zeros.data();
    for (quint32 y = 0; y < h->height; ++y) {
        uchar* line = raw + quint64(y) * (rowBytes + 1);
        if (!unfilter(line[0], line + 1, prior, size_t(rowBytes), h->channels)) return std::nullopt;
        shrink.add(y, line + 1);
        prior = line + 1;
    }
    shrink.flush();
    // A fully opaque RGBA screenshot needs no alpha: kept as RGB it is stored and drawn as such.
    if (h->channels == 4 && shrink.opaque()) out.reinterpretAsFormat(QImage::Format_RGB32);
    return out;
}
}  // namespace

std::optional<QImage> read(const QByteArray& file, int pixels) {
    return decode(reinterpret_cast<const uchar*>(file.constData()), quint64(file.size()), pixels);
}

std::optional<QImage> readFile(const QString& path, int pixels) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const qint64 size = file.size();
    char start[8];
    if (size < 8 || quint64(size) > largestRaw || file.peek(start, 8) != 8 || std::memcmp(start, signature, 8) != 0)
        return std::nullopt;
    const LargePages bytes{size_t(size)};
    if (!bytes.data() || file.read(reinterpret_cast<char*>(bytes.data()), size) != size) return std::nullopt;
    return decode(bytes.data(), quint64(size), pixels);
}
}  // namespace PngThumb
