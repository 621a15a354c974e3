// Small silhouettes shared by icons, symbols, buttons and help pages. Each draws, filled in the
// current source colour, into the box (x, y, w, h) keeping its aspect.
#pragma once

#include <cairo.h>

namespace art {

enum class Glyph {
    Plane,       // cargo plane, top view
    Jet,         // fighter, top view
    Helicopter,  // side view
    Tank,
    ArmouredCar,
    Missile,
    Artillery,
    Pistol,
    Rifle,
    Person,
    Soldier,
    Police,
    Woman,
    Lawyer,  // gavel
    Car,
    Star,
    Dollar,
    Skull,
    Bank,
    Document,
    Radiation,
    Biohazard,
    Eye,
    Target,
    Radar,
    Ship,
    Flag,
    Arrow,  // pointing right
    House,
    Building,
    Tower,
    Fort,
    Tent,
    Handcuffs,
    Lips,
    Crown,
};

void DrawGlyph(cairo_t* cr, Glyph g, double x, double y, double w, double h);

}  // namespace art
