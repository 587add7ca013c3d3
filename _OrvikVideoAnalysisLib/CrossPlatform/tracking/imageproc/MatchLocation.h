#pragma once

// One candidate position of a template in a score map: its pixel and the map's value there.
struct MatchLocation
{
    double x = 0.0;
    double y = 0.0;
    float score = 0.0f;
};
