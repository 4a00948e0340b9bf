#include "engine/media/soft_raster.h"

#include <SDL.h>
#include <emmintrin.h>

#include <algorithm>
#include <cmath>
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

// out = (s * a + d * (256 - a)) >> 8 per channel, with the source's alpha channel taken as 255,
// a = its alpha (times the tint's) stretched so 255 becomes 256. Two pixels per 128-bit lane set.
inline __m128i Blend2(__m128i s, __m128i d, __m128i tint, bool white) {
    if (!white) s = _mm_srli_epi16(_mm_mullo_epi16(s, tint), 8);
    __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
    a = _mm_add_epi16(a, _mm_srli_epi16(a, 7));
    const __m128i alphaLanes = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    s = _mm_or_si128(s, alphaLanes);
    __m128i inv = _mm_sub_epi16(_mm_set1_epi16(256), a);
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, inv)), 8);
}

void BlendSpanTint(uint32_t* dst, const uint32_t* src, int n, const Tint& t) {
    const __m128i zero = _mm_setzero_si128(), opaque = _mm_set1_epi32(255);
    const __m128i tint = _mm_set_epi16(short(t.a), short(t.r), short(t.g), short(t.b), short(t.a), short(t.r),
                                       short(t.g), short(t.b));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        // Fully transparent groups are common at sprite edges: skip them.
        __m128i alpha = _mm_srli_epi32(s, 24);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF) continue;
        // ... and so are fully opaque ones inside, which untinted are a plain copy.
        if (t.white && _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, opaque)) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
            continue;
        }
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        __m128i lo = Blend2(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), tint, t.white);
        __m128i hi = Blend2(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), tint, t.white);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
    }
    for (; i < n; ++i) {
        __m128i s = _mm_cvtsi32_si128(int(src[i])), d = _mm_cvtsi32_si128(int(dst[i]));
        __m128i o = Blend2(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), tint, t.white);
        dst[i] = uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(o, zero)));
    }
}

}  // namespace

void BlendSpan(uint32_t* dst, const uint32_t* src, int n, Color tint) { BlendSpanTint(dst, src, n, MakeTint(tint)); }

void SoftBlit(SDL_Surface* target, const SDL_Rect& clip, const SoftImage& image, const SDL_Rect& src, int x, int y,
              Color tint) {
    if (!target || !image.pixels) return;
    int x0 = std::max(x, clip.x), y0 = std::max(y, clip.y);
    int x1 = std::min(x + src.w, clip.x + clip.w), y1 = std::min(y + src.h, clip.y + clip.h);
    if (x0 >= x1 || y0 >= y1) return;
    Tint t = MakeTint(tint);
    for (int row = y0; row < y1; ++row) {
        uint32_t* d = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + size_t(row) * size_t(target->pitch));
        const uint32_t* s = image.pixels + size_t(src.y + row - y) * size_t(image.width) + size_t(src.x + x0 - x);
        BlendSpanTint(d + x0, s, x1 - x0, t);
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
    static thread_local std::vector<uint32_t> gathered;

    for (int y = y0; y < y1; ++y) {
        float py = float(y) + 0.5f - tl.y;
        float px0 = float(x0) + 0.5f - tl.x;
        float a = iax * px0 + iay * py, b = ibx * px0 + iby * py;
        // The span of x where both a and b lie in [0, 1).
        float lo = 0, hi = float(x1 - x0);
        auto limit = [&](float start, float step, float invStep) {
            if (std::fabs(step) < 1e-9f) {
                if (start < 0 || start >= 1) hi = lo - 1;
                return;
            }
            float e0 = -start * invStep, e1 = (1 - start) * invStep;
            if (e0 > e1) std::swap(e0, e1);
            lo = std::max(lo, std::ceil(e0 - 1e-4f));
            hi = std::min(hi, std::ceil(e1 - 1e-4f));
        };
        limit(a, iax, invAx);
        limit(b, ibx, invBx);
        if (hi <= lo) continue;
        uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + size_t(y) * size_t(target->pitch));
        // Texel coordinates in 16.16 fixed point, stepped along the span; gathered, then blended.
        int64_t U = int64_t((u0 + (a + iax * lo) * du) * 65536.0f), V = int64_t((v0 + (b + ibx * lo) * dv) * 65536.0f);
        const int64_t su = int64_t(iax * du * 65536.0f), sv = int64_t(ibx * dv * 65536.0f);
        const int maxU = image.width - 1, maxV = image.height - 1;
        const int n = int(hi - lo), stride = image.width;
        const uint32_t* texels = image.pixels;
        uint32_t* out = row + x0 + int(lo);
        if (t.white) {
            // Untinted: opaque texels are stored, clear ones skipped, only edges blended.
            for (int i = 0; i < n; ++i, U += su, V += sv) {
                int u = std::clamp(int(U >> 16), 0, maxU), v = std::clamp(int(V >> 16), 0, maxV);
                uint32_t texel = texels[v * stride + u];
                uint32_t alpha = texel >> 24;
                if (alpha == 255) out[i] = texel;
                else if (alpha != 0) BlendSpanTint(out + i, &texel, 1, t);
            }
            continue;
        }
        gathered.resize(size_t(n));
        for (int i = 0; i < n; ++i, U += su, V += sv) {
            int u = std::clamp(int(U >> 16), 0, maxU), v = std::clamp(int(V >> 16), 0, maxV);
            gathered[size_t(i)] = texels[v * stride + u];
        }
        BlendSpanTint(out, gathered.data(), n, t);
    }
}

}  // namespace bx
