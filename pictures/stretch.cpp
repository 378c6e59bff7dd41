// SPDX-License-Identifier: GPL-3.0-or-later
#include "stretch.h"

#include "bgrimage.h"
#include "picturedeadline.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace pictures {

namespace {

// For every target position along one axis: the first source position it reads and the
// weights of the consecutive source positions from there on (summing to 1).
struct Taps
{
    std::vector<int> first;
    std::vector<int> count;
    std::vector<int> offset; // into weights
    std::vector<float> weights;

    void add(int from, const std::vector<float> &w)
    {
        first.push_back(from);
        count.push_back(int(w.size()));
        offset.push_back(int(weights.size()));
        weights.insert(weights.end(), w.begin(), w.end());
    }
};

Taps areaTaps(int sourceLength, int targetLength)
{
    Taps taps;
    const double scale = double(sourceLength) / targetLength;
    std::vector<float> w;
    for (int i = 0; i < targetLength; ++i) {
        const double a = i * scale;
        const double b = std::min((i + 1) * scale, double(sourceLength));
        const int from = std::min(int(a), sourceLength - 1);
        const int to = std::max(from + 1, std::min(int(std::ceil(b)), sourceLength));
        w.clear();
        for (int j = from; j < to; ++j)
            w.push_back(float((std::min(b, j + 1.0) - std::max(a, double(j))) / (b - a)));
        taps.add(from, w);
    }
    return taps;
}

Taps linearTaps(int sourceLength, int targetLength)
{
    Taps taps;
    const double scale = double(sourceLength) / targetLength;
    for (int i = 0; i < targetLength; ++i) {
        const double centre = std::clamp((i + 0.5) * scale - 0.5, 0.0, sourceLength - 1.0);
        const int from = int(centre);
        const float f = float(centre - from);
        if (from + 1 < sourceLength && f > 0.0f)
            taps.add(from, {1.0f - f, f});
        else
            taps.add(from, {1.0f});
    }
    return taps;
}

Taps tapsFor(int sourceLength, int targetLength)
{
    return targetLength > sourceLength ? linearTaps(sourceLength, targetLength)
                                       : areaTaps(sourceLength, targetLength);
}

// True when target positions a and b read the same source positions with the same weights,
// and so come out the same.
bool sameTaps(const Taps &taps, int a, int b)
{
    const size_t i = size_t(a);
    const size_t j = size_t(b);
    return taps.first[i] == taps.first[j] && taps.count[i] == taps.count[j]
        && std::equal(taps.weights.begin() + taps.offset[i],
                      taps.weights.begin() + taps.offset[i] + taps.count[i],
                      taps.weights.begin() + taps.offset[j]);
}

// Four float lanes: blue, green, red and one that rides along unused. A pixel's three channels
// go through the same multiplies and adds, in the same order, as one lane each, so the result
// is bit for bit what the channel-by-channel loop gives, at a third of the instructions.
typedef float Lanes __attribute__((vector_size(16)));
typedef int Whole __attribute__((vector_size(16)));

// One output row of the horizontal pass: every target pixel from its taps over the vertically
// combined row, which holds one spare float after its last pixel for the fourth lane.
void stretchAcross(const float *source, const Taps &taps, uchar *out)
{
    const int n = int(taps.first.size());
    for (int x = 0; x < n; ++x) {
        const float *p = source + taps.first[size_t(x)] * 3;
        const float *w = taps.weights.data() + taps.offset[size_t(x)];
        const int c = taps.count[size_t(x)];
        Lanes sum = {0, 0, 0, 0};
        for (int k = 0; k < c; ++k, p += 3) {
            Lanes v;
            std::memcpy(&v, p, sizeof v);
            sum += w[k] * v;
        }
        // Rounded as int(v + 0.5f) clamped to 0..255, all lanes at once.
        Whole rounded = __builtin_convertvector(sum + 0.5f, Whole);
        rounded = rounded < 0 ? 0 : rounded;
        rounded = rounded > 255 ? 255 : rounded;
        out[3 * x] = uchar(rounded[0]);
        out[3 * x + 1] = uchar(rounded[1]);
        out[3 * x + 2] = uchar(rounded[2]);
    }
}

// sum = w * row (first == true) or sum += w * row: the vertical pass, straight runs over
// contiguous bytes that the compiler turns into vector code, twice as wide where the processor
// has AVX2. Separate multiplies and adds either way (no fused multiply-add), so both versions
// give the same bytes.
#if defined(__GNUC__) && defined(__x86_64__) && defined(__linux__)
__attribute__((target_clones("avx2", "default")))
#endif
void addRow(float *__restrict sum, const uchar *__restrict row, float w, size_t n, bool first)
{
    if (first) {
        for (size_t i = 0; i < n; ++i)
            sum[i] = w * float(row[i]);
    } else {
        for (size_t i = 0; i < n; ++i)
            sum[i] += w * float(row[i]);
    }
}

} // namespace

void stretch(const BgrImage &source, BgrImage &target, const PictureDeadline &deadline)
{
    const Taps across = tapsFor(source.width(), target.width());
    const Taps down = tapsFor(source.height(), target.height());
    // Vertical pass first: it runs over whole rows in vector code, and the slower horizontal
    // pass then only sees as many rows as the target has, not as many as the source.
    const size_t rowValues = size_t(source.width()) * 3;
    std::vector<float> combined(rowValues + 1);
    for (int y = 0; y < target.height(); ++y) {
        if ((y & 15) == 0)
            deadline.check();
        const int from = down.first[size_t(y)];
        const float *w = down.weights.data() + down.offset[size_t(y)];
        if (y > 0 && sameTaps(down, y - 1, y)) {
            // Rows a small picture is grown into, and rows at the clamped edges, repeat.
            std::memcpy(target.row(y), target.row(y - 1), size_t(target.width()) * 3);
            continue;
        }
        for (int k = 0; k < down.count[size_t(y)]; ++k)
            addRow(combined.data(), source.row(from + k), w[k], rowValues, k == 0);
        stretchAcross(combined.data(), across, target.row(y));
    }
}

} // namespace pictures
