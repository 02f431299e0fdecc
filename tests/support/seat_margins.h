// How far the colour found at the middle of a rectangle reaches past each of
// its edges, along its middle row and its middle column: the well or seat a
// control sits in, as the background draws it.
#pragma once

#include "gui/crect.h"
#include "gui/pixel_buffer.h"

struct SeatMargins {
    Pixel seat;  // the colour at the rectangle's middle
    int left;
    int right;
    int top;
    int bottom;
};

inline SeatMargins seatAround(const PixelBuffer& picture, const CRect& rect) {
    const int middleX = (rect.left + rect.right) / 2;
    const int middleY = (rect.top + rect.bottom) / 2;
    const Pixel seat = picture.at(middleX, middleY);
    const auto reach = [&](int x, int y, int stepX, int stepY) {
        while (picture.bounds().pointInside(CPoint(x + stepX, y + stepY)) && picture.at(x + stepX, y + stepY) == seat) {
            x += stepX;
            y += stepY;
        }
        return CPoint(x, y);
    };
    return {seat, rect.left - reach(middleX, middleY, -1, 0).h, reach(middleX, middleY, 1, 0).h + 1 - rect.right,
            rect.top - reach(middleX, middleY, 0, -1).v, reach(middleX, middleY, 0, 1).v + 1 - rect.bottom};
}
