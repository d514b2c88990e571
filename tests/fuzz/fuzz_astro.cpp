// SPDX-License-Identifier: GPL-3.0-or-later
// The astronomy's entry points on arbitrary doubles. The first byte picks
// the entry point, the second whether the arguments are taken as they come
// (any bit pattern: NaN, infinities, huge values; only undefined behaviour
// is looked for, by the sanitizers) or brought into the range of use: an
// instant of years 1 to 9999 and finite angles and distances, for which every
// result must be finite.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "astro/matlib.h"
#include "astro/p15lib.h"
#include "astro/pnulib.h"
#include "astro/sphlib.h"
#include "astro/sunlib.h"
#include "astro/timlib.h"
#include "core/satellites.h"
#include "core/skycheck.h"

namespace {

// Modified Julian Dates of 0001-01-01 0 h and 9999-12-31 24 h, and the same
// span in Julian centuries from J2000 (T).
constexpr double kFirstMjd = -678575.0;
constexpr double kLastMjd = 2973484.0;
// The bounds come to about -19.99 and 79.998 centuries: 51544.5 is the Modified Julian Date of
// J2000, and a Julian century has 36525 days.
constexpr double kFirstT = (kFirstMjd - 51544.5) / 36525.0;
constexpr double kLastT = (kLastMjd - 51544.5) / 36525.0;

// A cursor over the fuzzer's bytes: each call takes the next ones and moves on, so the order of
// calls decides which argument gets which bytes. It doesn't own the buffer, which must outlive it.
// Running out of bytes is no error: what is missing counts as zero.
class Arguments {
  public:
    Arguments(const std::uint8_t* data, std::size_t size, bool in_range)
        : data_(data), size_(size), in_range_(in_range) {}

    bool in_range() const { return in_range_; }

    // The next eight bytes as they are, or brought into [low, high].
    double Real(double low, double high) {
        // Starting from zero matters when fewer than eight bytes remain, since the copy then fills
        // only part of the value. With none left, the result is low in range and 0.0 otherwise.
        std::uint64_t bits = 0;
        const std::size_t n = std::min<std::size_t>(8, size_);
        std::memcpy(&bits, data_, n);
        data_ += n;
        size_ -= n;
        if (!in_range_) {
            double value = 0;
            std::memcpy(&value, &bits, sizeof value);
            return value;
        }
        // Dropping 11 bits leaves 53, which a double holds exactly; scaling by 2^-53 gives a
        // fraction from 0 to just under 1, never NaN. With only the top bit set the fraction is
        // 0.5, so Real(0, 24) gives 12.
        return low + (high - low) * (static_cast<double>(bits >> 11) * 0x1.0p-53);
    }
    double Mjd() { return Real(kFirstMjd, kLastMjd); }
    double T() { return Real(kFirstT, kLastT); }
    // About 27 turns either way, so angles well outside a single circle are tried too.
    double Angle() { return Real(-1e4, 1e4); }

    // The next four bytes as an integer. Out of range mode ignores low and high and returns the
    // raw bits; otherwise the remainder picks a value with both ends included: for 1 to 12, bits
    // of 25 leave 1 and give 2. The span high - low + 1 must be positive and fit an int.
    int Integer(int low, int high) {
        std::uint32_t bits = 0;
        const std::size_t n = std::min<std::size_t>(4, size_);
        std::memcpy(&bits, data_, n);
        data_ += n;
        size_ -= n;
        if (!in_range_) {
            return static_cast<int>(bits);
        }
        return low + static_cast<int>(bits % static_cast<std::uint32_t>(high - low + 1));
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    bool in_range_;
};

// In the range of use every result is a finite number.
void Expect(const Arguments& a, std::initializer_list<double> results) {
    // With raw arguments NaN or infinity is a legitimate result; the calls have already run by
    // now, which is all the sanitizers need.
    if (!a.in_range()) {
        return;
    }
    for (const double r : results) {
        if (!std::isfinite(r)) {
            std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Two control bytes are needed before any argument; without this test, size - 2 would wrap
    // round to a huge length.
    if (size < 2) {
        return 0;
    }
    // Only the lowest bit of the second byte counts: odd means in range, even means raw.
    Arguments a(data + 2, size - 2, (data[1] & 1) != 0);
    switch (data[0] % 16) {
        case 0: {
            const int year = a.Integer(1, 9999);
            const int month = a.Integer(1, 12);
            // Stopping at 28 keeps the day valid in every month, February included.
            const int day = a.Integer(1, 28);
            Expect(a, {astro::ModifiedJulianDate(day, month, year, a.Real(0, 24))});
            break;
        }
        case 1: {
            int day = 0, month = 0, year = 0;
            double hour = 0;
            astro::CalendarDate(a.Mjd(), day, month, year, hour);
            // The day, month and year are integers, so only the hour could fail to be finite.
            Expect(a, {hour});
            break;
        }
        case 2: {
            const double mjd = a.Mjd();
            Expect(a, {astro::LocalSiderealTime(mjd, a.Angle()), astro::Frac(mjd)});
            break;
        }
        case 3: {
            const double x = a.Angle();
            // The arcsine is defined only from -1 to 1; beyond that even a correct result would be
            // NaN.
            Expect(a, {astro::SinDeg(x), astro::CosDeg(x), astro::ArcSinDeg(a.Real(-1, 1)),
                       astro::ArcTan2Deg(a.Angle(), a.Angle())});
            break;
        }
        case 4: {
            double radius = 0, latitude = 0, longitude = 0;
            // Even the sum of three squares stays near 3e200, well below the largest double, so a
            // finite radius can be demanded.
            const double x = a.Real(-1e100, 1e100);
            const double y = a.Real(-1e100, 1e100);
            astro::CartesianToPolar(x, y, a.Real(-1e100, 1e100), radius, latitude, longitude);
            Expect(a, {radius, latitude, longitude});
            break;
        }
        case 5: {
            int degrees = 0, minutes = 0;
            double seconds = 0;
            astro::DecimalToDms(a.Real(-1e6, 1e6), degrees, minutes, seconds);
            const int d = a.Integer(-1000000, 1000000);
            const int m = a.Integer(-59, 59);
            Expect(a, {seconds, astro::DmsToDecimal(d, m, a.Real(-60, 60))});
            break;
        }
        case 6: {
            double l = 0, b = 0, r = 0;
            astro::SunSeries(a.T(), l, b, r);
            Expect(a, {l, b, r});
            break;
        }
        case 7: {
            double l = 0, b = 0, r = 0;
            astro::JupiterSeries(a.T(), l, b, r);
            Expect(a, {l, b, r});
            break;
        }
        case 8: {
            astro::Matrix3x3 m{};
            // Drawn into a local first: C++ leaves the order in which a call's arguments are
            // evaluated open, and the same input must give the same values under each compiler.
            const double t1 = a.T();
            astro::EclipticPrecessionMatrix(t1, a.T(), m);
            double x = a.Real(-1e6, 1e6), y = a.Real(-1e6, 1e6), z = a.Real(-1e6, 1e6);
            astro::ApplyPrecession(m, x, y, z);
            Expect(a, {m.m11, m.m12, m.m13, m.m21, m.m22, m.m23, m.m31, m.m32, m.m33, x, y, z});
            break;
        }
        case 9: {
            const double t = a.T();
            double x = a.Real(-1e6, 1e6), y = a.Real(-1e6, 1e6), z = a.Real(-1e6, 1e6);
            astro::EclipticToEquatorial(t, x, y, z);
            Expect(a, {x, y, z, astro::MeanObliquity(t)});
            break;
        }
        case 10: {
            double altitude = 0, azimuth = 0;
            const double declination = a.Angle();
            const double hour_angle = a.Angle();
            astro::EquatorialToHorizontal(declination, hour_angle, a.Angle(), altitude, azimuth);
            Expect(a, {altitude, azimuth});
            break;
        }
        case 11: {
            // In range, a draw of 0 or 1 selects one of the two bodies. Otherwise Integer ignores
            // its bounds, so the body can be any int at all.
            const int body = a.in_range()
                                 ? (a.Integer(0, 1) == 0 ? astro::kBodySun : astro::kBodyJupiter)
                                 : a.Integer(0, 0);
            const double t = a.T();
            double dl = 0, db = 0, dr = 0;
            astro::HeliocentricRates(body, t, dl, db, dr);
            // Distances start at 0.1 to stay clear of zero, and latitudes stay within a quarter
            // turn.
            const double l = a.Angle(), b = a.Real(-90, 90), r = a.Real(0.1, 100);
            const double sl = a.Angle(), sb = a.Real(-90, 90), sr = a.Real(0.1, 100);
            // These have no initial values, so GeocentricPosition must set every one of them
            // before the list below reads them.
            double xh, yh, zh, xs, ys, zs, x, y, z, delta;
            astro::GeocentricPosition(body, t, l, b, r, sl, sb, sr, xh, yh, zh, xs, ys, zs, x, y, z,
                                      delta);
            Expect(a, {dl, db, dr, xh, yh, zh, xs, ys, zs, x, y, z, delta});
            break;
        }
        case 12: {
            // The date is drawn as a Modified Julian Date like the others, then shifted to the
            // Julian Date scale for this call.
            const simulator::SatellitePlacement p =
                simulator::PlaceSatellites(a.Mjd() + astro::kMjdToJd);
            for (int s = 0; s < simulator::kSatelliteCount; ++s) {
                Expect(a, {p.x[s], p.y[s]});
            }
            break;
        }
        case 13: {
            const double mjd = a.Mjd();
            const double longitude = a.Angle();
            const simulator::SkyCheck sky = simulator::CheckSky(mjd, longitude, a.Real(-90, 90));
            Expect(a, {sky.sun.right_ascension_h, sky.sun.declination_deg, sky.sun.hour_angle_deg,
                       sky.sun.altitude_deg, sky.jupiter.right_ascension_h,
                       sky.jupiter.declination_deg, sky.jupiter.hour_angle_deg,
                       sky.jupiter.altitude_deg, sky.jupiter_earth_distance_au});
            break;
        }
        case 14: {
            const double mjd = a.Mjd();
            const double ra = a.Real(0, 24);
            const double dec = a.Real(-90, 90);
            const double longitude = a.Angle();
            const simulator::BodySky place =
                simulator::PlaceOnSky(mjd, ra, dec, longitude, a.Real(-90, 90));
            Expect(a, {place.hour_angle_deg, place.altitude_deg});
            break;
        }
        default:
            // Reached when the remainder is 15. The result is dropped, so in both modes this call
            // is run only for the sanitizers.
            simulator::RoundHalfEven(a.Real(-1e300, 1e300));
            break;
    }
    return 0;
}
