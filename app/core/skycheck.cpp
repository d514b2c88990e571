#include "skycheck.h"

#include "astro/matlib.h"
#include "astro/p15lib.h"
#include "astro/pnulib.h"
#include "astro/sphlib.h"
#include "astro/sunlib.h"
#include "astro/timlib.h"

namespace simulator {
namespace {

// Right ascension (decimal hours) and declination (degrees) of a body for the
// mean equator and equinox of J2000.0, from its heliocentric position and the
// Sun's geocentric one, both of date. Returns the geometric geocentric
// distance in AU.
double PlaceOfBody(int body, double T, const astro::EclipticPosition& heliocentric,
                   const astro::EclipticPosition& sun_geocentric,
                   const astro::Matrix3x3& date_to_j2000, double& right_ascension_h,
                   double& declination_deg) {
    double Xh = 0, Yh = 0, Zh = 0, Xs = 0, Ys = 0, Zs = 0, X = 0, Y = 0, Z = 0, delta = 0;
    astro::GeocentricPosition(body, T, heliocentric.longitude, heliocentric.latitude,
                              heliocentric.radius, sun_geocentric.longitude,
                              sun_geocentric.latitude, sun_geocentric.radius, Xh, Yh, Zh, Xs, Ys,
                              Zs, X, Y, Z, delta);
    astro::ApplyPrecession(date_to_j2000, X, Y, Z);
    astro::EclipticToEquatorial(0.0, X, Y, Z);
    double distance = 0, right_ascension_deg = 0;
    astro::CartesianToPolar(X, Y, Z, distance, declination_deg, right_ascension_deg);
    right_ascension_h = right_ascension_deg / 15.0;
    return delta;
}

}  // namespace

BodySky PlaceOnSky(double mjd, double right_ascension_h, double declination_deg,
                   double site_longitude_deg, double site_latitude_deg) {
    BodySky sky;
    sky.right_ascension_h = right_ascension_h;
    sky.declination_deg = declination_deg;
    const double lst_h = astro::LocalSiderealTime(mjd, site_longitude_deg);
    // Left unreduced: only its sine and cosine are used.
    sky.hour_angle_deg = 15.0 * (lst_h - right_ascension_h);
    double azimuth_deg = 0;
    astro::EquatorialToHorizontal(declination_deg, sky.hour_angle_deg, site_latitude_deg,
                                  sky.altitude_deg, azimuth_deg);
    return sky;
}

SkyCheck CheckSky(double mjd, double site_longitude_deg, double site_latitude_deg) {
    SkyCheck check;
    const double T = (mjd - astro::kJ2000Mjd) / astro::kDaysPerJulianCentury;
    check.sun_geocentric = astro::SunSeries(T);
    check.jupiter_heliocentric = astro::JupiterSeries(T);
    // One matrix from the equinox of date to J2000.0 serves both bodies.
    astro::Matrix3x3 date_to_j2000{};
    astro::EclipticPrecessionMatrix(T, 0.0, date_to_j2000);

    // The Sun first: its heliocentric position is the origin.
    double ra_h = 0, dec_deg = 0;
    PlaceOfBody(kBodySun, T, astro::EclipticPosition{}, check.sun_geocentric, date_to_j2000, ra_h,
                dec_deg);
    check.sun = PlaceOnSky(mjd, ra_h, dec_deg, site_longitude_deg, site_latitude_deg);
    check.is_daytime = SunAltitudeMeansDaytime(check.sun.altitude_deg);
    check.jupiter_hidden = false;

    check.jupiter_earth_distance_au =
        PlaceOfBody(kBodyJupiter, T, check.jupiter_heliocentric, check.sun_geocentric,
                    date_to_j2000, ra_h, dec_deg);
    check.jupiter = PlaceOnSky(mjd, ra_h, dec_deg, site_longitude_deg, site_latitude_deg);
    check.jupiter_hidden = JupiterAltitudeMeansHidden(check.jupiter.altitude_deg);
    return check;
}

}  // namespace simulator
