// A small PNG writer: stored (uncompressed) deflate blocks, so no compression library is needed.
#include <array>
#include <cstdio>
#include <memory>

#include "platform/picture.h"

namespace dm {
namespace {

std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[n] = c;
    }
    return t;
}

std::uint32_t Crc(const std::uint8_t* data, std::size_t n, std::uint32_t crc = 0xFFFFFFFFu) {
    static const auto table = MakeCrcTable();
    for (std::size_t i = 0; i < n; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return crc;
}

void Put32(std::vector<std::uint8_t>& v, std::uint32_t x) {
    v.push_back(std::uint8_t(x >> 24));
    v.push_back(std::uint8_t(x >> 16));
    v.push_back(std::uint8_t(x >> 8));
    v.push_back(std::uint8_t(x));
}

void Chunk(std::FILE* f, const char* type, const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> head;
    Put32(head, std::uint32_t(data.size()));
    head.insert(head.end(), type, type + 4);
    std::fwrite(head.data(), 1, head.size(), f);
    if (!data.empty()) std::fwrite(data.data(), 1, data.size(), f);
    std::uint32_t crc = Crc(head.data() + 4, 4);
    crc = Crc(data.data(), data.size(), crc) ^ 0xFFFFFFFFu;
    std::vector<std::uint8_t> tail;
    Put32(tail, crc);
    std::fwrite(tail.data(), 1, 4, f);
}

}  // namespace

bool WritePng(const Picture& p, const std::string& path) {
    if (p.Empty()) return false;
    const int w = p.Width(), h = p.Height();
    std::vector<std::uint8_t> raw;
    raw.reserve(std::size_t(h) * (std::size_t(w) * 3 + 1));
    for (int y = 0; y < h; ++y) {
        raw.push_back(0);  // filter: none
        const std::uint32_t* row = p.Row(y);
        for (int x = 0; x < w; ++x) {
            raw.push_back(std::uint8_t(row[x] >> 16));
            raw.push_back(std::uint8_t(row[x] >> 8));
            raw.push_back(std::uint8_t(row[x]));
        }
    }
    std::vector<std::uint8_t> z = {0x78, 0x01};
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    std::size_t pos = 0;
    do {
        std::size_t n = std::min<std::size_t>(65535, raw.size() - pos);
        bool last = pos + n == raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(std::uint8_t(n));
        z.push_back(std::uint8_t(n >> 8));
        z.push_back(std::uint8_t(~n));
        z.push_back(std::uint8_t(~n >> 8));
        z.insert(z.end(), raw.begin() + long(pos), raw.begin() + long(pos + n));
        pos += n;
    } while (pos < raw.size());
    Put32(z, (b << 16) | a);

    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "wbe"), std::fclose);
    if (!f) return false;
    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    std::fwrite(kSignature, 1, 8, f.get());
    std::vector<std::uint8_t> ihdr;
    Put32(ihdr, std::uint32_t(w));
    Put32(ihdr, std::uint32_t(h));
    ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});  // 8-bit RGB
    Chunk(f.get(), "IHDR", ihdr);
    Chunk(f.get(), "IDAT", z);
    Chunk(f.get(), "IEND", {});
    return std::ferror(f.get()) == 0;
}

}  // namespace dm
