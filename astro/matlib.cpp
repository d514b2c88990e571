#include "matlib.h"

#include <cmath>

#include "trunc.h"

namespace astro {

double SinDeg(double angle_deg) {
    return std::sin(angle_deg * kDegToRad);
}

double CosDeg(double angle_deg) {
    return std::cos(angle_deg * kDegToRad);
}

double ArcSinDeg(double x) {
    if (std::fabs(x) >= 1.0) {
        return std::copysign(90.0, x);
    }
    if (std::fabs(x) <= 1e-7) {
        return x / kDegToRad;
    }
    return std::atan(x / std::sqrt((1.0 - x) * (1.0 + x))) / kDegToRad;
}

double ArcTan2Deg(double y, double x) {
    if (x == 0.0 && y == 0.0) {
        return 0.0;
    }
    const double ax = std::fabs(x);
    const double ay = std::fabs(y);
    double h = ax > ay ? std::atan(ay / ax) / kDegToRad : 90.0 - std::atan(ax / ay) / kDegToRad;
    if (x < 0.0) {
        h = 180.0 - h;
    }
    if (y < 0.0) {
        h = -h;
    }
    return h;
}

void CartesianToPolar(double x, double y, double z, double& radius, double& latitude_deg,
                      double& longitude_deg) {
    const double s = x * x + y * y;
    radius = std::sqrt(z * z + s);
    longitude_deg = ArcTan2Deg(y, x);
    if (longitude_deg < 0.0) {
        longitude_deg += 360.0;
    }
    latitude_deg = ArcTan2Deg(z, std::sqrt(s));
}

double DmsToDecimal(int degrees, int minutes, double seconds) {
    const double sign = (degrees < 0 || minutes < 0 || seconds < 0.0) ? -1.0 : 1.0;
    // Through double, so that the magnitude of INT_MIN is representable.
    return sign * (std::fabs(static_cast<double>(degrees)) +
                   std::fabs(static_cast<double>(minutes)) / 60.0 + std::fabs(seconds) / 3600.0);
}

void DecimalToDms(double value, int& degrees, int& minutes, double& seconds) {
    const double a = std::fabs(value);
    degrees = TruncToInt32(a);
    const double a_minutes = (a - degrees) * 60.0;
    minutes = TruncToInt32(a_minutes);
    seconds = (a_minutes - minutes) * 60.0;
    if (value < 0.0) {
        if (degrees != 0) {
            degrees = -degrees;
        } else if (minutes != 0) {
            minutes = -minutes;
        } else {
            seconds = -seconds;
        }
    }
}

}  // namespace astro
