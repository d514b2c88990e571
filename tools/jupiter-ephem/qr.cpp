// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/jupiter-ephem/qr.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <utility>

namespace ephem {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Level M's error correction: codewords a block, and blocks, by version.
constexpr std::array<int, kQrMaxVersion + 1> kEcPerBlock = {0,  10, 16, 26, 18, 24,
                                                            16, 18, 22, 22, 26};
// Entry 0 fills the slot of a version that does not exist, so both tables are indexed by the
// version itself. The two tables belong together: their product is the number of codewords
// DataCodewords gives up to error correction.
constexpr std::array<int, kQrMaxVersion + 1> kBlocks = {0, 1, 1, 1, 2, 2, 4, 4, 4, 5, 5};
// The two-bit level field of the format bits, which is the standard's code for M and not M's rank
// among the levels L, M, Q and H.
constexpr int kLevelMBits = 0b00;
constexpr int kByteMode = 0b0100;

// Version 1 is 21 modules a side and each version adds four, so version 10 is 57. The size is
// therefore 1 modulo 4, on which the zigzag in DrawCodewords relies.
int SizeOf(int version) {
    return 17 + 4 * version;
}

// The centres of the alignment patterns along one side: 6, then evenly
// spaced (an even step) up to size − 7.
std::vector<int> AlignmentCentres(int version) {
    // Version 1 has no alignment pattern, and the formula for `step` does not apply to it.
    if (version == 1) {
        return {};
    }
    const int count = version / 7 + 2;
    // The division rounds before the doubling, which keeps the step even. Version 7 gives 70 / 8 =
    // 8, so a step of 16 and centres 6, 22 and 38. The loop fills from the far end, so any uneven
    // gap falls next to the 6.
    const int step = (version * 8 + count * 3 + 5) / (count * 4 - 4) * 2;
    std::vector<int> centres(static_cast<std::size_t>(count));
    centres[0] = 6;
    int at = SizeOf(version) - 7;
    for (int i = count - 1; i >= 1; --i, at -= step) {
        centres[static_cast<std::size_t>(i)] = at;
    }
    return centres;
}

// The modules left for data and error correction once the function
// patterns are drawn, in whole codewords.
int RawCodewords(int version) {
    // The square less finders, timing and format modules. Version 1 gives 208 modules, or 26
    // codewords. Version 2 gives 384 − 25 = 359, or 44 codewords with 7 modules over, which the
    // final division drops.
    int modules = (16 * version + 128) * version + 64;
    if (version >= 2) {
        const int alignments = version / 7 + 2;
        modules -= (25 * alignments - 10) * alignments - 55;
        if (version >= 7) {
            modules -= 36;  // the two version blocks
        }
    }
    return modules / 8;
}

// Version 1 holds 26 − 10 × 1 = 16 data codewords, version 8 holds 242 − 22 × 4 = 154.
int DataCodewords(int version) {
    return RawCodewords(version) - kEcPerBlock[static_cast<std::size_t>(version)] *
                                       kBlocks[static_cast<std::size_t>(version)];
}

// The width of the byte count in byte mode, which changes at version 10. EncodeQr and DataOf must
// both use it, or the fit test and the bits written would disagree.
int CountBits(int version) {
    return version <= 9 ? 8 : 16;
}

// Multiplication in GF(2⁸) modulo x⁸ + x⁴ + x³ + x² + 1.
std::uint8_t Multiply(std::uint8_t x, std::uint8_t y) {
    int z = 0;
    for (int i = 7; i >= 0; --i) {
        // Doubles z and, when bit 7 was set, folds the overflow back with the polynomial, so z
        // stays below 256. For x = 0x80 and y = 2, z becomes 0x80 and then 0x100 ^ 0x11D = 0x1D.
        z = (z << 1) ^ ((z >> 7) * 0x11D);
        z ^= ((y >> i) & 1) * x;
    }
    return static_cast<std::uint8_t>(z);
}

// The Reed-Solomon generator of `degree`, (x − α⁰)…(x − α^(degree−1)),
// its coefficients from the highest power down, the leading 1 left out.
Bytes Generator(int degree) {
    Bytes result(static_cast<std::size_t>(degree), 0);
    // Starts from the constant polynomial 1. The degree must be at least 1, since back() needs an
    // element.
    result.back() = 1;
    std::uint8_t root = 1;
    for (int i = 0; i < degree; ++i) {
        for (std::size_t j = 0; j < result.size(); ++j) {
            // Multiplies the polynomial by (x − root), where subtraction is XOR. Going upwards in
            // j reads result[j + 1] before it changes. For degree 2, [0, 1] becomes [1, 1] and
            // then [3, 2], that is x² + 3x + 2 without its leading 1.
            result[j] = Multiply(result[j], root);
            if (j + 1 < result.size()) {
                result[j] ^= result[j + 1];
            }
        }
        root = Multiply(root, 0x02);
    }
    return result;
}

// The error correction codewords of a block: the remainder of its data
// times x^degree divided by the generator.
Bytes ErrorCorrection(const Bytes& data, const Bytes& generator) {
    Bytes remainder(generator.size(), 0);
    for (const std::uint8_t byte : data) {
        // One step of long division. The factor cancels the leading term, which is why the
        // generator can omit its leading 1, and the shift brings in the next power. With data [1]
        // and generator [3, 2] the remainder is [3, 2].
        const auto factor = static_cast<std::uint8_t>(byte ^ remainder.front());
        remainder.erase(remainder.begin());
        remainder.push_back(0);
        for (std::size_t i = 0; i < remainder.size(); ++i) {
            remainder[i] ^= Multiply(generator[i], factor);
        }
    }
    return remainder;
}

// A bit string written most significant bit first, the order in which the standard lays out its
// fields.
class Bits {
  public:
    void Append(unsigned value, int count) {
        for (int i = count - 1; i >= 0; --i) {
            bits_.push_back(((value >> i) & 1U) != 0);
        }
    }
    std::size_t size() const { return bits_.size(); }
    // The length must be a multiple of 8: the byte count rounds down, and leftover bits would be
    // written past the end.
    Bytes ToBytes() const {
        Bytes bytes(bits_.size() / 8, 0);
        for (std::size_t i = 0; i < bits_.size(); ++i) {
            bytes[i / 8] |= static_cast<std::uint8_t>(bits_[i] ? 0x80U >> (i % 8) : 0U);
        }
        return bytes;
    }

  private:
    std::vector<bool> bits_;
};

// The data codewords: mode, count, the bytes, the terminator and the pad.
Bytes DataOf(std::string_view text, int version) {
    // The text must already fit this version, as EncodeQr checks. Otherwise the unsigned
    // subtraction for the terminator wraps and the result is longer than the blocks expect.
    const auto capacity = static_cast<std::size_t>(DataCodewords(version)) * 8;
    Bits bits;
    bits.Append(kByteMode, 4);
    bits.Append(static_cast<unsigned>(text.size()), CountBits(version));
    // The cast to unsigned char keeps bytes of 0x80 and above from being sign-extended.
    for (const char c : text) {
        bits.Append(static_cast<unsigned char>(c), 8);
    }
    bits.Append(0, static_cast<int>(std::min<std::size_t>(4, capacity - bits.size())));
    bits.Append(0, static_cast<int>((8 - bits.size() % 8) % 8));
    // The XOR switches the pad between 0xEC and 0x11, starting with 0xEC, until the capacity is
    // filled exactly. Codewords depends on that exact length.
    for (unsigned pad = 0xEC; bits.size() < capacity; pad ^= 0xEC ^ 0x11) {
        bits.Append(pad, 8);
    }
    return bits.ToBytes();
}

// The data split into blocks (the shorter ones first), each followed by its
// error correction, interleaved codeword by codeword.
Bytes Codewords(const Bytes& data, int version) {
    const int blocks = kBlocks[static_cast<std::size_t>(version)];
    const int ec = kEcPerBlock[static_cast<std::size_t>(version)];
    const int raw = RawCodewords(version);
    // The codewords left over from an even split go one each to the last blocks. Version 8 has 242
    // in 4 blocks: 2 short blocks of 60 − 22 = 38 data codewords, then 2 of 39, which makes 154.
    const int short_blocks = blocks - raw % blocks;
    const int short_data = raw / blocks - ec;
    const Bytes generator = Generator(ec);
    std::vector<Bytes> data_blocks;
    std::vector<Bytes> ec_blocks;
    auto at = data.begin();
    for (int b = 0; b < blocks; ++b) {
        const int length = short_data + (b < short_blocks ? 0 : 1);
        data_blocks.emplace_back(at, at + length);
        at += length;
        ec_blocks.push_back(ErrorCorrection(data_blocks.back(), generator));
    }
    Bytes result;
    // The bound includes short_data because the longer blocks have one codeword more. On that last
    // round the size test skips the short blocks.
    for (int i = 0; i <= short_data; ++i) {
        for (const Bytes& block : data_blocks) {
            if (i < static_cast<int>(block.size())) {
                result.push_back(block[static_cast<std::size_t>(i)]);
            }
        }
    }
    // Every block has the same number of error correction codewords, so no length test is needed
    // here.
    for (int i = 0; i < ec; ++i) {
        for (const Bytes& block : ec_blocks) {
            result.push_back(block[static_cast<std::size_t>(i)]);
        }
    }
    return result;
}

// x is the column and y the row, both from 0 at the top left. `mask` is 0 to 7, with 7 taking the
// default case. In case 5 both remainders must be zero: x = 2, y = 3 gives 6 % 2 + 6 % 3 = 0, so
// the module flips.
bool MaskFlips(int mask, int x, int y) {
    switch (mask) {
        case 0:
            return (x + y) % 2 == 0;
        case 1:
            return y % 2 == 0;
        case 2:
            return x % 3 == 0;
        case 3:
            return (x + y) % 3 == 0;
        case 4:
            return (x / 3 + y / 2) % 2 == 0;
        case 5:
            return x * y % 2 + x * y % 3 == 0;
        case 6:
            return (x * y % 2 + x * y % 3) % 2 == 0;
        default:
            return ((x + y) % 2 + x * y % 3) % 2 == 0;
    }
}

// The matrix being drawn: its modules, and which belong to function
// patterns (which data and masks leave alone).
class Matrix {
  public:
    // Cells() reads size_, so size_ must stay declared before the two vectors: members are
    // initialised in declaration order.
    explicit Matrix(int version)
        : version_(version),
          size_(SizeOf(version)),
          dark_(Cells(), false),
          function_(Cells(), false) {}

    // Must run before DrawCodewords and ApplyMask, which skip what is marked here. The order
    // inside matters too, since a later pattern overwrites an earlier one: the finders cover the
    // ends of the timing lines.
    void DrawFunctionPatterns() {
        for (int i = 0; i < size_; ++i) {
            SetFunction(6, i, i % 2 == 0);
            SetFunction(i, 6, i % 2 == 0);
        }
        const std::array<std::pair<int, int>, 3> finders = {
            {{3, 3}, {size_ - 4, 3}, {3, size_ - 4}}};
        for (const auto& [x, y] : finders) {
            // Radius 4 takes in the light ring that separates the finder from the data. DrawSquare
            // clips the part of it that falls outside the matrix.
            DrawSquare(x, y, 4, [](int d) { return d != 2 && d != 4; });
        }
        const std::vector<int> centres = AlignmentCentres(version_);
        // For version 1 the list is empty and this wraps to a huge value, but the loops below then
        // do not run.
        const auto last = centres.size() - 1;
        for (std::size_t i = 0; i < centres.size(); ++i) {
            for (std::size_t j = 0; j < centres.size(); ++j) {
                const bool on_a_finder =
                    (i == 0 && j == 0) || (i == 0 && j == last) || (i == last && j == 0);
                if (!on_a_finder) {
                    DrawSquare(centres[i], centres[j], 2, [](int d) { return d != 1; });
                }
            }
        }
        // Mask 0 is provisional. The call reserves the format modules so that data flows around
        // them; EncodeQr writes the real bits once a mask is applied.
        DrawFormat(0);
        DrawVersion();
    }

    // Codeword bits in the zigzag of column pairs, right to left, up and down.
    void DrawCodewords(const Bytes& codewords) {
        std::size_t bit = 0;
        for (int right = size_ - 1; right >= 1; right -= 2) {
            if (right == 6) {
                // Shifting by one here makes the remaining pairs 5-4, 3-2 and 1-0, so column 0 is
                // still covered.
                right = 5;  // the vertical timing pattern's column
            }
            // `right` starts at a multiple of 4, so the first pair runs upward and the direction
            // alternates from there, also across the shift to 5.
            const bool upward = ((right + 1) & 2) == 0;
            for (int step = 0; step < size_; ++step) {
                const int y = upward ? size_ - 1 - step : step;
                for (int x = right; x >= right - 1; --x) {
                    // Modules beyond the last codeword stay light, such as the 7 left in version
                    // 2. They are not function modules, so masks still flip them.
                    if (!function_[Cell(x, y)] && bit < codewords.size() * 8) {
                        dark_[Cell(x, y)] = ((codewords[bit / 8] >> (7 - bit % 8)) & 1) != 0;
                        ++bit;
                    }
                }
            }
        }
    }

    // Applying the same mask twice restores the matrix, so a second, different mask must start
    // from an unmasked copy.
    void ApplyMask(int mask) {
        for (int y = 0; y < size_; ++y) {
            for (int x = 0; x < size_; ++x) {
                if (!function_[Cell(x, y)] && MaskFlips(mask, x, y)) {
                    dark_[Cell(x, y)] = !dark_[Cell(x, y)];
                }
            }
        }
    }

    // Level M and the mask, with their BCH(15, 5) check, twice.
    void DrawFormat(int mask) {
        const int data = kLevelMBits << 3 | mask;
        int remainder = data;
        for (int i = 0; i < 10; ++i) {
            // Division by the generator 0x537, one bit a round. Mask 1 gives the remainder 0x137,
            // so the 15 bits are 0x537 and, after the XOR below, 0x5125. That XOR keeps the field
            // from being all light for level M with mask 0.
            remainder = (remainder << 1) ^ ((remainder >> 9) * 0x537);
        }
        const int bits = (data << 10 | remainder) ^ 0x5412;
        const auto bit = [bits](int i) { return ((bits >> i) & 1) != 0; };
        for (int i = 0; i <= 5; ++i) {
            SetFunction(8, i, bit(i));
        }
        // Row 6, and column 6 for the next bits, belong to the timing patterns, so the first copy
        // jumps over them at the corner.
        SetFunction(8, 7, bit(6));
        SetFunction(8, 8, bit(7));
        SetFunction(7, 8, bit(8));
        for (int i = 9; i < 15; ++i) {
            SetFunction(14 - i, 8, bit(i));
        }
        // The second copy is split: bits 0 to 7 run leftwards from the right edge, bits 8 to 14
        // run down to the bottom edge.
        for (int i = 0; i < 8; ++i) {
            SetFunction(size_ - 1 - i, 8, bit(i));
        }
        for (int i = 8; i < 15; ++i) {
            SetFunction(8, size_ - 15 + i, bit(i));
        }
        SetFunction(8, size_ - 8, true);  // the dark module
    }

    // How much the code looks like its own finders or is unbalanced: the
    // standard's four penalties, the lowest of the eight masks is used.
    long Penalty() const {
        long penalty = 0;
        int dark_count = 0;
        for (int a = 0; a < size_; ++a) {
            // Line `a` is scored as a row, then as a column.
            penalty += LinePenalty([&](int b) { return Dark(b, a); });
            penalty += LinePenalty([&](int b) { return Dark(a, b); });
            for (int b = 0; b < size_; ++b) {
                dark_count += Dark(b, a) ? 1 : 0;
                // The 2 × 2 squares may overlap, so a 3 × 3 area of one colour counts four times
                // and costs 12.
                if (a + 1 < size_ && b + 1 < size_ && Dark(b, a) == Dark(b + 1, a) &&
                    Dark(b, a) == Dark(b, a + 1) && Dark(b, a) == Dark(b + 1, a + 1)) {
                    penalty += 3;
                }
            }
        }
        const int total = size_ * size_;
        // Ten points for each full 5% by which the dark share departs from half. Of 441 modules,
        // 243 dark gives 450 / 441 = 1 and costs 10, while 242 gives 430 / 441 = 0.
        penalty += 10L * (std::abs(dark_count * 20 - total * 10) / total);
        return penalty;
    }

    // `dark` is in row order, y × size + x, and has no light margin around it.
    QrCode Code() const {
        QrCode code;
        code.size = size_;
        code.dark = dark_;
        return code;
    }

  private:
    std::size_t Cells() const { return static_cast<std::size_t>(size_ * size_); }
    std::size_t Cell(int x, int y) const { return static_cast<std::size_t>(y * size_ + x); }
    bool Dark(int x, int y) const { return dark_[Cell(x, y)]; }

    // The mark is not cleared again, so a module set here keeps its colour through data and masks
    // until another call to this method.
    void SetFunction(int x, int y, bool dark) {
        dark_[Cell(x, y)] = dark;
        function_[Cell(x, y)] = true;
    }

    // The modules within `radius` of a centre, dark where `dark_at` says of
    // their distance (the larger of the two offsets).
    template <typename Rule>
    void DrawSquare(int cx, int cy, int radius, Rule dark_at) {
        for (int dy = -radius; dy <= radius; ++dy) {
            for (int dx = -radius; dx <= radius; ++dx) {
                const int x = cx + dx;
                const int y = cy + dy;
                if (x >= 0 && x < size_ && y >= 0 && y < size_) {
                    SetFunction(x, y, dark_at(std::max(std::abs(dx), std::abs(dy))));
                }
            }
        }
    }

    // Only versions 7 and up carry their number in the matrix, and RawCodewords subtracts these 36
    // modules from the same version on.
    void DrawVersion() {
        if (version_ < 7) {
            return;
        }
        int remainder = version_;
        for (int i = 0; i < 12; ++i) {
            // The same division as in DrawFormat, with 12 check bits. Version 7 leaves 0xC94, so
            // the 18 bits are 0x7C94.
            remainder = (remainder << 1) ^ ((remainder >> 11) * 0x1F25);
        }
        const long bits = static_cast<long>(version_) << 12 | remainder;
        for (int i = 0; i < 18; ++i) {
            const bool dark = ((bits >> i) & 1) != 0;
            // Three columns just left of the top right finder's light ring, six rows high, with
            // the transposed copy above the bottom left finder. For version 7 the columns are 34
            // to 36.
            const int a = size_ - 11 + i % 3;
            const int b = i / 3;
            SetFunction(a, b, dark);
            SetFunction(b, a, dark);
        }
    }

    // Runs of five or more of one colour, and the finder's 1:1:3:1:1 with
    // four light modules on one side, along one row or column.
    template <typename Line>
    long LinePenalty(Line dark) const {
        long penalty = 0;
        int run = 0;
        for (int i = 0; i < size_; ++i) {
            // The test i > 0 keeps dark(i - 1) inside the line. A run of 7 costs 3 + 1 + 1 = 5.
            run = i > 0 && dark(i) == dark(i - 1) ? run + 1 : 1;
            if (run == 5) {
                penalty += 3;
            } else if (run > 5) {
                penalty += 1;
            }
        }
        constexpr std::array<bool, 11> kFinderThenLight = {true, false, true,  true,  true, false,
                                                           true, false, false, false, false};
        for (int i = 0; i + 11 <= size_; ++i) {
            bool forward = true;
            bool backward = true;
            for (int k = 0; k < 11; ++k) {
                // A window can match in one direction only, as the pattern's two ends differ. A
                // finder with four light modules on both sides matches in two windows and costs
                // 80.
                forward = forward && dark(i + k) == kFinderThenLight[static_cast<std::size_t>(k)];
                backward =
                    backward && dark(i + k) == kFinderThenLight[static_cast<std::size_t>(10 - k)];
            }
            penalty += (forward ? 40 : 0) + (backward ? 40 : 0);
        }
        return penalty;
    }

    int version_;
    int size_;
    std::vector<bool> dark_;
    std::vector<bool> function_;
};

}  // namespace

// Takes the smallest version that holds the bytes at level M, and returns nothing when even the
// largest is too small. In version 1, 14 bytes need 4 + 8 + 112 = 124 of 128 bits; 15 need 132 and
// go to version 2. Empty input gives a valid version 1 code.
std::optional<QrCode> EncodeQr(std::string_view bytes) {
    for (int version = 1; version <= kQrMaxVersion; ++version) {
        const std::size_t bits =
            4 + static_cast<std::size_t>(CountBits(version)) + 8 * bytes.size();
        if (bits > static_cast<std::size_t>(DataCodewords(version)) * 8) {
            continue;
        }
        Matrix matrix(version);
        matrix.DrawFunctionPatterns();
        matrix.DrawCodewords(Codewords(DataOf(bytes, version), version));
        int best_mask = 0;
        long best_penalty = std::numeric_limits<long>::max();
        for (int mask = 0; mask < 8; ++mask) {
            // Each mask works on a fresh copy, function marks included. The format bits are drawn
            // before scoring because they count in the penalty.
            Matrix masked = matrix;
            masked.ApplyMask(mask);
            masked.DrawFormat(mask);
            // The strict comparison keeps the lowest mask number on a tie.
            if (const long penalty = masked.Penalty(); penalty < best_penalty) {
                best_mask = mask;
                best_penalty = penalty;
            }
        }
        matrix.ApplyMask(best_mask);
        // The format bits must name the mask just applied, or a reader would undo the wrong one.
        matrix.DrawFormat(best_mask);
        return matrix.Code();
    }
    return std::nullopt;
}

}  // namespace ephem
