// SPDX-License-Identifier: GPL-3.0-or-later
// A QR code of a short text (a web address), for the pupils' sheet: byte
// mode, error correction level M (15 % of the code may be damaged), the
// smallest of versions 1 to 10 that holds it (21 to 57 modules a side).
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace ephem {

struct QrCode {
    int size = 0;            // modules a side
    std::vector<bool> dark;  // size × size, row after row
    bool Dark(int column, int row) const {
        return dark[static_cast<std::size_t>(row * size + column)];
    }
};

inline constexpr int kQrMaxVersion = 10;

// The code of `bytes`, or nothing when they do not fit in version 10
// (213 bytes).
std::optional<QrCode> EncodeQr(std::string_view bytes);

}  // namespace ephem
