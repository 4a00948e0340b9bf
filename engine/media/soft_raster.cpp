#include "engine/media/soft_raster_impl.h"

#include <SDL.h>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define BX_SOFT_SSE2 1
#else
#define BX_SOFT_SSE2 0
#endif

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace bx {

namespace {

struct Tint {
    uint16_t b, g, r, a;  // 0..256, in the byte order of an ARGB8888 pixel in memory
    bool white;
};

Tint MakeTint(Color c) {
    auto q = [](float v) { return uint16_t(std::lround(Clamp01(v) * 256)); };
    Tint t{q(c.b), q(c.g), q(c.r), q(c.a), false};
    t.white = t.b == 256 && t.g == 256 && t.r == 256 && t.a == 256;
    return t;
}

// Rows of the target and of the image are far apart in memory and the frame does not fit the
// core's cache: the lines a row further on will touch are requested while this one is drawn.
constexpr int kPrefetchRows = 2;

inline void PrefetchSpan(const uint32_t* p, int n) {
    if (n <= 0) return;
    uintptr_t line = reinterpret_cast<uintptr_t>(p) & ~uintptr_t(63);
    const uintptr_t end = reinterpret_cast<uintptr_t>(p + n);
    for (; line < end; line += 64) __builtin_prefetch(reinterpret_cast<const void*>(line));
}

inline uint32_t* TargetRow(SDL_Surface* target, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + size_t(y) * size_t(target->pitch));
}

// out = (s * a + d * (256 - a)) >> 8 per channel, with the source's alpha channel taken as 255,
// a = its alpha (times the tint's) stretched so 255 becomes 256. Every step fits 16 bits, so the
// vector and the scalar forms give the same bytes.
inline uint32_t BlendPixel(uint32_t s, uint32_t d, const Tint& t) {
    uint32_t sb = s & 255, sg = (s >> 8) & 255, sr = (s >> 16) & 255, sa = s >> 24;
    if (!t.white) {
        sb = (sb * t.b) >> 8;
        sg = (sg * t.g) >> 8;
        sr = (sr * t.r) >> 8;
        sa = (sa * t.a) >> 8;
    }
    const uint32_t a = sa + (sa >> 7), inv = 256 - a;
    const uint32_t ob = (sb * a + (d & 255) * inv) >> 8, og = (sg * a + ((d >> 8) & 255) * inv) >> 8;
    const uint32_t orr = (sr * a + ((d >> 16) & 255) * inv) >> 8, oa = (255 * a + (d >> 24) * inv) >> 8;
    return ob | (og << 8) | (orr << 16) | (oa << 24);
}

// The few pixels past the last group of four, and every pixel without SSE2.
inline void BlendScalar(uint32_t* dst, const uint32_t* src, int n, const Tint& t) {
    for (int i = 0; i < n; ++i) {
        const uint32_t s = src[i], alpha = s >> 24;
        if (alpha == 0) continue;
        if (alpha == 255 && t.white) dst[i] = s;
        else dst[i] = BlendPixel(s, dst[i], t);
    }
}

#if BX_SOFT_SSE2
// BlendPixel for two pixels widened to 16-bit lanes.
inline __m128i Blend2(__m128i s, __m128i d, __m128i tint, bool white) {
    if (!white) s = _mm_srli_epi16(_mm_mullo_epi16(s, tint), 8);
    __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
    a = _mm_add_epi16(a, _mm_srli_epi16(a, 7));
    const __m128i alphaLanes = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    s = _mm_or_si128(s, alphaLanes);
    __m128i inv = _mm_sub_epi16(_mm_set1_epi16(256), a);
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, inv)), 8);
}
#endif

#if BX_SOFT_SSE2
// Four pixels, `alpha` being the source's alpha bits alone.
inline void Blend4(uint32_t* dst, __m128i s, __m128i alpha, __m128i tint, bool white) {
    const __m128i zero = _mm_setzero_si128(), alphaMask = _mm_set1_epi32(int(0xFF000000u));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF) return;
    if (white && _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaMask)) == 0xFFFF) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), s);
        return;
    }
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst));
    __m128i lo = Blend2(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), tint, white);
    __m128i hi = Blend2(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), tint, white);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), _mm_packus_epi16(lo, hi));
}
#endif

void BlendSpanTint(uint32_t* dst, const uint32_t* src, int n, const Tint& t) {
    int i = 0;
#if BX_SOFT_SSE2
    const __m128i alphaMask = _mm_set1_epi32(int(0xFF000000u));
    const __m128i tint = _mm_set_epi16(short(t.a), short(t.r), short(t.g), short(t.b), short(t.a), short(t.r),
                                       short(t.g), short(t.b));
    for (; i + 4 <= n; i += 4) {
        __m128i s0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        Blend4(dst + i, s0, _mm_and_si128(s0, alphaMask), tint, t.white);
    }
#endif
    BlendScalar(dst + i, src + i, n - i, t);
}

// The span [lo, hi) of pixels of one row whose centres lie inside the quad, as offsets from the
// bounding box's left edge, and the quad coordinates a, b at that edge.
struct QuadSpan {
    float lo, hi, a, b;
};

// std::ceil for the span ends, which are nearly always small: without SSE4.1 the library's is a
// long sequence, four times per row. Anything else (large, infinite, not a number) takes std::ceil.
inline float SpanCeil(float x) {
    if (!(x > -65536.0f && x < 65536.0f)) return std::ceil(x);
    int i = int(x);  // toward zero
    return float(i) < x ? float(i + 1) : float(i);
}

struct QuadSetup {
    Vec2 tl;
    float iax, iay, ibx, iby, invAx, invBx;
    int x0, x1;

    QuadSpan Row(int y) const {
        float py = float(y) + 0.5f - tl.y;
        float px0 = float(x0) + 0.5f - tl.x;
        QuadSpan s{0, float(x1 - x0), iax * px0 + iay * py, ibx * px0 + iby * py};
        // The span of x where both a and b lie in [0, 1).
        auto limit = [&](float start, float step, float invStep) {
            if (std::fabs(step) < 1e-9f) {
                if (start < 0 || start >= 1) s.hi = s.lo - 1;
                return;
            }
            float e0 = -start * invStep, e1 = (1 - start) * invStep;
            if (e0 > e1) std::swap(e0, e1);
            s.lo = std::max(s.lo, SpanCeil(e0 - 1e-4f));
            s.hi = std::min(s.hi, SpanCeil(e1 - 1e-4f));
        };
        limit(s.a, iax, invAx);
        limit(s.b, ibx, invBx);
        return s;
    }
};

// Texels along one span, 16.16 coordinates stepped per pixel. Outside the image the nearest edge
// texel is taken; as the coordinates move linearly, that can only happen at the span's two ends,
// so the run between them needs no clamping.
void GatherSpan(uint32_t* out, int n, const SoftImage& image, int64_t U, int64_t V, int64_t su, int64_t sv) {
    const int maxU = image.width - 1, maxV = image.height - 1;
    const int64_t limU = int64_t(image.width) << 16, limV = int64_t(image.height) << 16;
    const uint32_t* texels = image.pixels;
    const size_t stride = size_t(image.width);
    auto inside = [&](int i) {
        int64_t u = U + su * i, v = V + sv * i;
        return u >= 0 && u < limU && v >= 0 && v < limV;
    };
    auto clamped = [&](int i) {
        int u = std::clamp(int((U + su * i) >> 16), 0, maxU), v = std::clamp(int((V + sv * i) >> 16), 0, maxV);
        return texels[size_t(v) * stride + size_t(u)];
    };
    int first = 0, last = n;
    for (; first < last && !inside(first); ++first) out[first] = clamped(first);
    for (; last > first && !inside(last - 1); --last) out[last - 1] = clamped(last - 1);
    int i = first;
#if BX_SOFT_SSE2
    // Four addresses at a time. Inside the image every coordinate and (with two or more pixels)
    // every step fits 32 bits, and row times stride fits the 16-bit multiply-add.
    if (last - first >= 8 && image.width < 32768 && image.height < 32768) {
        const int64_t u0 = U + su * first, v0 = V + sv * first;
        __m128i uq = _mm_set_epi32(int(u0 + 3 * su), int(u0 + 2 * su), int(u0 + su), int(u0));
        __m128i vq = _mm_set_epi32(int(v0 + 3 * sv), int(v0 + 2 * sv), int(v0 + sv), int(v0));
        const __m128i su4 = _mm_set1_epi32(int(su * 4)), sv4 = _mm_set1_epi32(int(sv * 4));
        const __m128i strideQ = _mm_set1_epi32(int(stride));
        alignas(16) int32_t at[4];
        for (; i + 4 <= last; i += 4) {
            __m128i idx = _mm_add_epi32(_mm_madd_epi16(_mm_srli_epi32(vq, 16), strideQ), _mm_srli_epi32(uq, 16));
            _mm_store_si128(reinterpret_cast<__m128i*>(at), idx);
            out[i] = texels[at[0]];
            out[i + 1] = texels[at[1]];
            out[i + 2] = texels[at[2]];
            out[i + 3] = texels[at[3]];
            uq = _mm_add_epi32(uq, su4);
            vq = _mm_add_epi32(vq, sv4);
        }
    }
#endif
    int64_t u = U + su * i, v = V + sv * i;
    for (; i < last; ++i, u += su, v += sv) out[i] = texels[size_t(v >> 16) * stride + size_t(u >> 16)];
}

}  // namespace

void BlendSpan(uint32_t* dst, const uint32_t* src, int n, Color tint) { BlendSpanTint(dst, src, n, MakeTint(tint)); }

void SoftFill(SDL_Surface* target, const SDL_Rect& rect, uint32_t pixel) {
    if (!target) return;
    int x0 = std::max(rect.x, 0), y0 = std::max(rect.y, 0);
    int x1 = std::min(rect.x + rect.w, target->w), y1 = std::min(rect.y + rect.h, target->h);
    if (x0 >= x1 || y0 >= y1) return;
    for (int row = y0; row < y1; ++row) {
        uint32_t* d = TargetRow(target, row);
        int x = x0;
#if BX_SOFT_SSE2
        const __m128i q = _mm_set1_epi32(int(pixel));
        for (; x + 16 <= x1; x += 16) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), q);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x + 4), q);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x + 8), q);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x + 12), q);
        }
#endif
        for (; x < x1; ++x) d[x] = pixel;
    }
}

void SoftBlit(SDL_Surface* target, const SDL_Rect& clip, const SoftImage& image, const SDL_Rect& src, int x, int y,
              Color tint) {
    if (!target || !image.pixels) return;
    int x0 = std::max(x, clip.x), y0 = std::max(y, clip.y);
    int x1 = std::min(x + src.w, clip.x + clip.w), y1 = std::min(y + src.h, clip.y + clip.h);
    if (x0 >= x1 || y0 >= y1) return;
    Tint t = MakeTint(tint);
    const int n = x1 - x0;
    auto source = [&](int row) {
        return image.pixels + size_t(src.y + row - y) * size_t(image.width) + size_t(src.x + x0 - x);
    };
    // The image's rows follow one another in memory, which the hardware streams by itself; the
    // target's are a pitch apart.
    for (int row = y0; row < y0 + kPrefetchRows && row < y1; ++row) PrefetchSpan(TargetRow(target, row) + x0, n);
    for (int row = y0; row < y1; ++row) {
        if (row + kPrefetchRows < y1) PrefetchSpan(TargetRow(target, row + kPrefetchRows) + x0, n);
        BlendSpanTint(TargetRow(target, row) + x0, source(row), n, t);
    }
}

void SoftDrawQuad(SDL_Surface* target, const SDL_Rect& clip, const SoftImage& image, const Vec2 corners[4], Vec2 uv0,
                  Vec2 uv1, Color tint) {
    if (!target || !image.pixels || image.width <= 0 || image.height <= 0) return;
    // p = tl + a * (tr - tl) + b * (bl - tl), with a and b in [0, 1) inside the quad.
    const Vec2 tl = corners[3], ex = corners[2] - tl, ey = corners[0] - tl;
    float det = ex.x * ey.y - ex.y * ey.x;
    if (std::fabs(det) < 1e-6f) return;
    const float iax = ey.y / det, iay = -ey.x / det, ibx = -ex.y / det, iby = ex.x / det;

    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, corners[i].x);
        maxX = std::max(maxX, corners[i].x);
        minY = std::min(minY, corners[i].y);
        maxY = std::max(maxY, corners[i].y);
    }
    int x0 = std::max(clip.x, int(std::floor(minX))), x1 = std::min(clip.x + clip.w, int(std::ceil(maxX)));
    int y0 = std::max(clip.y, int(std::floor(minY))), y1 = std::min(clip.y + clip.h, int(std::ceil(maxY)));
    if (x0 >= x1 || y0 >= y1) return;

    const float tw = float(image.width), th = float(image.height);
    const float u0 = uv0.x * tw, du = (uv1.x - uv0.x) * tw, v0 = uv0.y * th, dv = (uv1.y - uv0.y) * th;
    const Tint t = MakeTint(tint);
    const float invAx = std::fabs(iax) < 1e-9f ? 0 : 1 / iax, invBx = std::fabs(ibx) < 1e-9f ? 0 : 1 / ibx;
    const QuadSetup quad{tl, iax, iay, ibx, iby, invAx, invBx, x0, x1};
    const int64_t su = int64_t(iax * du * 65536.0f), sv = int64_t(ibx * dv * 65536.0f);
    static thread_local std::vector<uint32_t> gathered;
    gathered.resize(size_t(x1 - x0));

    // Spans are found kPrefetchRows ahead of drawing, so their target lines can be requested.
    QuadSpan spans[kPrefetchRows + 1];
    auto request = [&](int y) {
        QuadSpan& s = spans[(y - y0) % (kPrefetchRows + 1)];
        s = quad.Row(y);
        if (s.hi > s.lo) PrefetchSpan(TargetRow(target, y) + x0 + int(s.lo), int(s.hi - s.lo));
    };
    for (int y = y0; y < y0 + kPrefetchRows && y < y1; ++y) request(y);
    for (int y = y0; y < y1; ++y) {
        if (y + kPrefetchRows < y1) request(y + kPrefetchRows);
        const QuadSpan& s = spans[(y - y0) % (kPrefetchRows + 1)];
        if (s.hi <= s.lo) continue;
        // Gathered first, then blended: the texel loads do not wait on the blending's branches.
        const int64_t U = int64_t((u0 + (s.a + iax * s.lo) * du) * 65536.0f);
        const int64_t V = int64_t((v0 + (s.b + ibx * s.lo) * dv) * 65536.0f);
        const int n = int(s.hi - s.lo);
        GatherSpan(gathered.data(), n, image, U, V, su, sv);
        BlendSpanTint(TargetRow(target, y) + x0 + int(s.lo), gathered.data(), n, t);
    }
}

}  // namespace bx
