#include "platform/scaling.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace dm {
namespace {

// The page's build has no threads.
#if defined(__EMSCRIPTEN__)
constexpr bool kThreads = false;
#else
constexpr bool kThreads = true;
#endif
constexpr std::size_t kBandPixels = 512 * 1024;
constexpr unsigned kMostBands = 4;

// The threads that scale the bands of a large frame, started at the first such frame and kept,
// parked, for the next: a thread started for every frame would cost about what its band saves.
class BandWorkers {
public:
    ~BandWorkers() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        start_.notify_all();
        for (std::thread& t : threads_) t.join();
    }

    // band(k) for every k below bands: 0 on this thread, the others on the kept threads (here too
    // when no thread could be had); returns once all are drawn.
    void Run(int bands, const std::function<void(int)>& band) {
        const std::lock_guard<std::mutex> one(running_);  // one frame at a time
        while (int(threads_.size()) < bands - 1) {
            try {
                threads_.emplace_back(
                    [this, k = int(threads_.size()) + 1, seen = generation_] { Work(k, seen); });
            } catch (const std::system_error&) {
                break;  // no more threads to be had
            }
        }
        const int helpers = std::min(bands - 1, int(threads_.size()));
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            job_ = &band;
            wanted_ = helpers;
            pending_ = helpers;
            ++generation_;
        }
        start_.notify_all();
        band(0);
        for (int k = helpers + 1; k < bands; ++k) band(k);
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [&] { return pending_ == 0; });
        job_ = nullptr;
    }

private:
    void Work(int k, std::uint64_t seen) {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            start_.wait(lock, [&] { return stopping_ || generation_ != seen; });
            if (stopping_) return;
            seen = generation_;
            if (k > wanted_) continue;
            const std::function<void(int)>& job = *job_;
            lock.unlock();
            job(k);
            lock.lock();
            if (--pending_ == 0) done_.notify_one();
        }
    }

    std::mutex running_;
    std::mutex mutex_;
    std::condition_variable start_, done_;
    std::vector<std::thread> threads_;
    const std::function<void(int)>* job_ = nullptr;
    std::uint64_t generation_ = 0;
    int wanted_ = 0, pending_ = 0;
    bool stopping_ = false;
};

BandWorkers& Workers() {
    static BandWorkers workers;
    return workers;
}

// For each target position along one axis: the two source pixels it shows and the weight of the
// second in 256ths.
struct Tap {
    int first, second;
    std::uint32_t weight;
};

std::vector<Tap> Taps(int source, int target) {
    // The whole multiple the picture is magnified to before it is scaled down.
    const int whole = std::max(1, (target + source - 1) / source);
    const long long magnified = static_cast<long long>(source) * whole;
    std::vector<Tap> taps(static_cast<std::size_t>(target));
    for (int o = 0; o < target; ++o) {
        // The middle of target pixel o in the magnified picture, in 256ths of its pixels.
        const long long m = ((2LL * o + 1) * magnified * 256) / (2LL * target) - 128;
        long long i = m >= 0 ? m / 256 : -1;
        std::uint32_t f = m >= 0 ? static_cast<std::uint32_t>(m % 256) : 0;
        if (i < 0) i = 0, f = 0;
        if (i >= magnified - 1) i = magnified - 1, f = 0;
        const int a = static_cast<int>(i / whole), b = static_cast<int>((i + 1) / whole);
        taps[static_cast<std::size_t>(o)] = a == b || f == 0 ? Tap{a, a, 0} : Tap{a, b, f};
    }
    return taps;
}

inline std::uint32_t Mix(std::uint32_t p, std::uint32_t q, std::uint32_t w) {
    const std::uint32_t v = 256 - w;
    const std::uint32_t rb = (((p & 0xFF00FFu) * v + (q & 0xFF00FFu) * w) >> 8) & 0xFF00FFu;
    const std::uint32_t ag = ((((p >> 8) & 0xFF00FFu) * v + ((q >> 8) & 0xFF00FFu) * w)) & 0xFF00FF00u;
    return rb | ag;
}

// Two rows mixed with one weight, four pixels a step where the processor has SSE2.
void MixRows(std::uint32_t* out, const std::uint32_t* a, const std::uint32_t* b, int n, std::uint32_t w) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i wa = _mm_set1_epi16(short(256 - w)), wb = _mm_set1_epi16(short(w));
    for (; x + 4 <= n; x += 4) {
        const __m128i pa = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + x));
        const __m128i pb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + x));
        auto half = [&](__m128i ha, __m128i hb) {
            return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(ha, wa), _mm_mullo_epi16(hb, wb)), 8);
        };
        const __m128i lo = half(_mm_unpacklo_epi8(pa, zero), _mm_unpacklo_epi8(pb, zero));
        const __m128i hi = half(_mm_unpackhi_epi8(pa, zero), _mm_unpackhi_epi8(pb, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; x < n; ++x) out[x] = Mix(a[x], b[x], w);
}

}  // namespace

void ScaleSharp(const Picture& canvas, std::uint32_t* pixels, int pitch, const Rect& to) {
    const int tw = to.Width(), th = to.Height();
    if (canvas.Empty() || tw <= 0 || th <= 0) return;
    const std::vector<Tap> across = Taps(canvas.Width(), tw);
    const std::vector<Tap> down = Taps(canvas.Height(), th);
#if defined(__SSE2__)
    // The weights of four target pixels at a time, each repeated over the pixel's four bytes:
    // those of the first source pixel and of the second, for the lower and the upper two.
    struct Weights {
        __m128i firstLo, firstHi, secondLo, secondHi;
    };
    std::vector<Weights> weights(std::size_t(tw / 4));
    for (int o = 0; o + 4 <= tw; o += 4) {
        auto w = [&](int k) { return short(across[std::size_t(o + k)].weight); };
        Weights& q = weights[std::size_t(o / 4)];
        q.secondLo = _mm_set_epi16(w(1), w(1), w(1), w(1), w(0), w(0), w(0), w(0));
        q.secondHi = _mm_set_epi16(w(3), w(3), w(3), w(3), w(2), w(2), w(2), w(2));
        q.firstLo = _mm_sub_epi16(_mm_set1_epi16(256), q.secondLo);
        q.firstHi = _mm_sub_epi16(_mm_set1_epi16(256), q.secondHi);
    }
#endif
    // The target rows first to last - 1.
    auto band = [&](int first, int last) {
        // Canvas rows scaled across, the last two kept: the target rows visit them in order.
        std::vector<std::uint32_t> rows[2] = {std::vector<std::uint32_t>(std::size_t(tw)),
                                              std::vector<std::uint32_t>(std::size_t(tw))};
        int held[2] = {-1, -1};
        auto across_row = [&](int y) -> const std::uint32_t* {
            for (int k = 0; k < 2; ++k)
                if (held[k] == y) return rows[k].data();
            const int k = held[0] == y - 1 ? 1 : 0;  // keep the row just above
            const std::uint32_t* src = canvas.Row(y);
            std::uint32_t* out = rows[k].data();
            int o = 0;
#if defined(__SSE2__)
            // Four target pixels a step, mixed as Mix does (a weight of 0 gives the first pixel).
            const __m128i zero = _mm_setzero_si128();
            for (; o + 4 <= tw; o += 4) {
                const Tap* t = &across[std::size_t(o)];
                const __m128i pa = _mm_set_epi32(int(src[t[3].first]), int(src[t[2].first]),
                                                 int(src[t[1].first]), int(src[t[0].first]));
                const __m128i pb = _mm_set_epi32(int(src[t[3].second]), int(src[t[2].second]),
                                                 int(src[t[1].second]), int(src[t[0].second]));
                const Weights& q = weights[std::size_t(o / 4)];
                const __m128i lo =
                    _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(pa, zero), q.firstLo),
                                                 _mm_mullo_epi16(_mm_unpacklo_epi8(pb, zero), q.secondLo)),
                                   8);
                const __m128i hi =
                    _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(pa, zero), q.firstHi),
                                                 _mm_mullo_epi16(_mm_unpackhi_epi8(pb, zero), q.secondHi)),
                                   8);
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + o), _mm_packus_epi16(lo, hi));
            }
#endif
            for (; o < tw; ++o) {
                const Tap& t = across[std::size_t(o)];
                out[o] = t.weight == 0 ? src[t.first] : Mix(src[t.first], src[t.second], t.weight);
            }
            held[k] = y;
            return out;
        };
        for (int o = first; o < last; ++o) {
            const Tap& t = down[std::size_t(o)];
            auto* out = reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(pixels) +
                                                         std::ptrdiff_t(to.top + o) * pitch) +
                        to.left;
            const std::uint32_t* a = across_row(t.first);
            if (t.weight == 0) {
                std::memcpy(out, a, std::size_t(tw) * 4);
                continue;
            }
            MixRows(out, a, across_row(t.second), tw, t.weight);
        }
    };
    // A large target is shared out by bands of rows among a few threads: each band's rows are its
    // own, and the first frame on a large window comes that much sooner.
    const int bands = kThreads && std::size_t(tw) * std::size_t(th) >= kBandPixels
                          ? int(std::clamp(std::thread::hardware_concurrency(), 1u, kMostBands))
                          : 1;
    auto bandEnd = [&](int k) { return int(std::int64_t(th) * k / bands); };
    if (bands == 1) {
        band(0, th);
        return;
    }
    Workers().Run(bands, [&](int k) { band(bandEnd(k), bandEnd(k + 1)); });
}

}  // namespace dm
