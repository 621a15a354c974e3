// Painted scenes and pieces several screens share.
#pragma once

#include "art.h"
#include "glyphs.h"

namespace art {

void NightCity(Picture& p, uint32_t seed, double skyline, double darkness);  // skyline: base y
void AerialCity(Picture& p, uint32_t seed, bool night);
void AerialTerrain(Picture& p, uint32_t seed);
void CloudsFromAbove(Picture& p, uint32_t seed);
void DuskSky(Picture& p, uint32_t seed, double brightness);
void BunkerWall(Picture& p, uint32_t seed);
void DarkSteel(Picture& p, uint32_t seed);
void Wood(Picture& p, Rgb base, uint32_t seed);  // a desk top, grain running across
void WorldSketch(cairo_t* cr, double x, double y, double w, double h, Rgb c, double alpha);
void Watermark(Picture& p, Glyph g, double x, double y, double w, double h, Rgb c, double alpha);
// A framed steel plate with a title tab.
void Plate(Picture& p, double x, double y, double w, double h, uint32_t seed, const char* title);
void Banknote(Picture& p, double x, double y, double w, double h, Rgb ink, const std::string& value,
              uint32_t seed);
void CargoPlaneSide(cairo_t* cr, double x, double y, double len, Rgb body, bool facingLeft, uint32_t seed);
void JetSide(cairo_t* cr, double x, double y, double len, Rgb body, bool facingLeft);

}  // namespace art
