// Rotations from the ecliptic to the equator and from the equator to the
// observer's horizon.
#pragma once

namespace astro {

// Mean obliquity of the ecliptic (IAU 1976), degrees:
//   T  epoch, Julian centuries from J2000.0
double MeanObliquity(double T);

// Ecliptic to equatorial rectangular coordinates, by the mean obliquity of T
// (a rotation of the axes about x by -obliquity):
//   T        epoch of the mean ecliptic and equator, Julian centuries from J2000.0
//   X, Y, Z  any unit of length, in place; ecliptic in (y to ecliptic
//            longitude 90), equatorial out (y to RA 6 h, z to the north
//            celestial pole); X is not changed
void EclipticToEquatorial(double T, double& X, double& Y, double& Z);

// Altitude and azimuth of a place on the sky:
//   declination_deg  degrees, -90 to 90
//   hour_angle_deg   degrees, positive west of the meridian, any range
//   latitude_deg     observer's geographic latitude, degrees, north positive
//   altitude_deg     output, degrees, -90 to 90
//   azimuth_deg      output, degrees, 0 up to 360, from the south through the
//                    west (90 west, 180 north, 270 east); 0 at zenith and nadir
void EquatorialToHorizontal(double declination_deg, double hour_angle_deg, double latitude_deg,
                            double& altitude_deg, double& azimuth_deg);

}  // namespace astro
