// The panel's size on screen: a factor from 1 to 3 in quarter steps.
//
// Everything is laid out in panel coordinates, the panel's own 1x pixels. A
// scale turns them into device pixels in two places only: where pixels are
// drawn (toDevice) and where pointer positions come in (toPanel). Both
// directions round here and nowhere else.
#pragma once

#include <cmath>

#include "gui/crect.h"

class PanelScale {
public:
    static constexpr int kFewestQuarters = 4;  // 1x
    static constexpr int kMostQuarters = 12;   // 3x

    constexpr PanelScale() = default;

    // A factor as a host or a platform gives it: clamped to 1..3 and rounded
    // to the nearest quarter (halves up). Anything that is not a finite
    // number means 1.
    static PanelScale fromFactor(double factor) {
        if (!std::isfinite(factor)) return PanelScale();
        const double clamped = factor < 1.0 ? 1.0 : (factor > 3.0 ? 3.0 : factor);
        return fromQuarters(static_cast<int>(std::floor(clamped * 4.0 + 0.5)));
    }
    static constexpr PanelScale fromQuarters(int count) {
        return PanelScale(count < kFewestQuarters ? kFewestQuarters : (count > kMostQuarters ? kMostQuarters : count));
    }

    constexpr int quarters() const { return quarters_; }
    constexpr double factor() const { return quarters_ / 4.0; }
    constexpr bool isOne() const { return quarters_ == kFewestQuarters; }

    // Panel to device: the nearest device pixel edge, halves rounded up
    // (1.5x: 355 -> 533). Exact at whole factors.
    constexpr int toDevice(int panel) const { return floorDivide(2 * panel * quarters_ + 4, 8); }
    constexpr CPoint toDevice(const CPoint& panel) const { return CPoint(toDevice(panel.h), toDevice(panel.v)); }
    constexpr CRect toDevice(const CRect& panel) const {
        return CRect(toDevice(panel.left), toDevice(panel.top), toDevice(panel.right), toDevice(panel.bottom));
    }
    // Device to panel, for the pointer: the panel pixel under the device
    // pixel's centre. Left of or above the window (a captured drag) stays
    // negative.
    constexpr int toPanel(int device) const { return floorDivide(4 * (2 * device + 1), 2 * quarters_); }
    constexpr CPoint toPanel(const CPoint& device) const { return CPoint(toPanel(device.h), toPanel(device.v)); }

    constexpr bool operator==(const PanelScale& other) const { return quarters_ == other.quarters_; }
    constexpr bool operator!=(const PanelScale& other) const { return quarters_ != other.quarters_; }

private:
    explicit constexpr PanelScale(int count) : quarters_(count) {}
    static constexpr int floorDivide(int numerator, int denominator) {
        const int quotient = numerator / denominator;
        return (numerator % denominator != 0 && (numerator < 0) != (denominator < 0)) ? quotient - 1 : quotient;
    }

    int quarters_ = kFewestQuarters;
};
