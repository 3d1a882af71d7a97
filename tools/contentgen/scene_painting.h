#pragma once
// Furniture and rooms of the hidden-object scenes, painted with Cairo in the demo game's palette:
// walls, floors, shelves, tables, windows, crates and drapes. Painters that make something to put
// things on return its surface.
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "tools/contentgen/canvas.h"
#include "tools/contentgen/scene_builder.h"

namespace contentgen {
namespace paint {

// A colour darkened or lightened by a factor.
TColour Shade(uint32_t rgb, double f, double a = 1.0);
// Fills the current path with a colour.
void Fill(cairo_t* cr, const TColour& c);
// Fills the current path with a horizontal gradient: dark edges, a light band left of the middle (a
// round body lit from the left).
void RoundShade(cairo_t* cr, double x0, double x1, uint32_t colour);
// An ellipse path centred at (cx, cy).
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
// A clock's two hands from (cx, cy) on a face of radius r, at angles from twelve o'clock (radians), the
// hour hand half the radius long and the minute hand three quarters.
void ClockHands(cairo_t* cr, double cx, double cy, double r, double hourAngle, double minuteAngle,
                double hourWidth, double minuteWidth, uint32_t colour);
// Fills the current path with a gradient from (x0, y0) to (x1, y1) through colours at offsets 0 to 1.
void FillAcross(cairo_t* cr, double x0, double y0, double x1, double y1,
                std::initializer_list<std::pair<double, TColour>> stops);

// Wood with grain: a rectangle of vertical (or horizontal) planks.
void Planks(cairo_t* cr, TRandom& rnd, double x, double y, double w, double h, uint32_t colour, double plank,
            bool horizontal);
// Patterned wallpaper with a dado rail and panelling below 'dadoY' (0: none).
void Wallpaper(cairo_t* cr, TRandom& rnd, double w, double h, uint32_t colour, uint32_t motif, double dadoY);
void BrickWall(cairo_t* cr, TRandom& rnd, double x, double y, double w, double h, uint32_t colour);
void Tiles(cairo_t* cr, double x, double y, double w, double h, uint32_t colour, double size);
// Floor boards seen from above the floor line, converging to the room's centre.
void FloorBoards(cairo_t* cr, TRandom& rnd, double y0, double y1, uint32_t colour);
void StoneFloor(cairo_t* cr, TRandom& rnd, double y0, double y1, uint32_t colour);
// A shelf board from x0 to x1 whose top is y; returns where things stand.
TSurface Shelf(cairo_t* cr, double x0, double x1, double y, uint32_t colour);
// A bookcase with 'shelves' boards; its surfaces are appended.
void Bookcase(cairo_t* cr, TRandom& rnd, double x, double y, double w, double h, int shelves, uint32_t colour,
              std::vector<TSurface>& surfaces, double booksShare);
// A row of book spines standing on y between x0 and x1.
void BookSpines(cairo_t* cr, TRandom& rnd, double x0, double x1, double y, double maxHeight);
// A table seen from the front: its top runs from y (back edge) to y + depth; returns the top's area.
TArea Table(cairo_t* cr, double x, double y, double w, double depth, double height, uint32_t colour,
            uint32_t cloth);
// A window onto the night harbour; its sill is a surface.
TSurface Window(cairo_t* cr, uint32_t seed, double x, double y, double w, double h, uint32_t frame);
// A wooden crate; its top is a surface.
TSurface Crate(cairo_t* cr, TRandom& rnd, double x, double y, double w, double h, uint32_t colour);
void Barrel(cairo_t* cr, double cx, double baseY, double w, double h, uint32_t colour);
void Sack(cairo_t* cr, double cx, double baseY, double w, double h, uint32_t colour);
// A framed painting of a small landscape.
void Painting(cairo_t* cr, TRandom& rnd, double x, double y, double w, double h, uint32_t frame);
void Rug(cairo_t* cr, double cx, double cy, double rx, double ry, uint32_t colour, uint32_t border);
// A lamp hanging on a cord from the top, with its glow.
void HangingLamp(cairo_t* cr, double x, double cordTop, double y, double size);
void WallLamp(cairo_t* cr, double x, double y);
// A heavy beam from (x0, y0) to (x1, y1).
void Beam(cairo_t* cr, double x0, double y0, double x1, double y1, double width, uint32_t colour);
void Cobweb(cairo_t* cr, double x, double y, double r, bool right);

// Front-layer pieces (pictures with transparency).
TPicture Drape(int w, int h, uint32_t colour, bool leftSide, uint32_t seed);
TPicture CornerPost(int w, int h, uint32_t colour);
TPicture Railing(int w, int h, uint32_t colour);
TPicture BigObject(const char* key, int size, double angle = 0.0);
TPicture Foliage(int w, int h, uint32_t seed, bool leftSide);
// A leaf from (x, y) pointing at 'angle', 'len' long, of a green from dark (0) to full (1).
void Leaf(cairo_t* cr, double x, double y, double angle, double len, double green);

// Painted pieces of furniture and gear for the front layer, each standing on its bottom edge.
TPicture Chair(int h, uint32_t wood, uint32_t seat);
TPicture Basket(int w, uint32_t colour);
TPicture PottedPlant(int h, uint32_t seed);
TPicture Lifebuoy(int size);
TPicture RopeCoil(int w, uint32_t colour);
TPicture OilDrum(int w, int h, uint32_t colour);
TPicture Telescope(int h);
// A parcel tied with string (or a present tied with a ribbon).
TPicture Parcel(int w, int h, uint32_t paper, uint32_t string);
// A small painted thing drawn centred at the origin, 'size' pixels long, in one of its variants (a
// clock's numbers); false for an unknown key.
bool PaintedThing(cairo_t* cr, const std::string& key, double size, int variant);
// A small curio painted the same way (a pocket watch, a pendant, a glove, a bag, a pen, a scroll...).
bool PaintedCurio(cairo_t* cr, const std::string& key, double size, int variant);

} // namespace paint
} // namespace contentgen
