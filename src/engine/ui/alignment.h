#pragma once

namespace engine
{

// Where content sits in a rectangle: rows upper, middle, lower; columns left, centre, right.
enum class Alignment
{
    UpperLeft,
    UpperCentre,
    UpperRight,
    MiddleLeft,
    MiddleCentre,
    MiddleRight,
    LowerLeft,
    LowerCentre,
    LowerRight
};

} // namespace engine
