// StageGround: paints the main layer, the ground of the battlefield: a lit, stratified
// terrain with the flat pad the base stands on, cliffs at the ends where the stage has them,
// and the stage's own features (boulders, salt crust, lava, crystals, ribs, derricks, ruins,
// terraces). The rest of the layer is transparent: the sky and far layer show through.
#pragma once

#include "image/Painter.h"
#include "stage/Silhouette.h"

#include <vector>

class StageTheme;

class StageGround {
  public:
    explicit StageGround(const StageTheme& theme);

    Painter paint() const;
    // The outline of the ground, for the front layer to set its rocks on.
    const Silhouette& getSurface() const { return surface; }

  private:
    Silhouette makeSurface() const;
    // Distance from (x, y), inside the ground, to the nearest open air within reach, and the
    // column of the surface it is nearest to.
    float distanceToAir(int x, int y, int& nearestColumn) const;
    Painter::Colour shade(int x, int y) const;
    Painter::Colour deepShade(int x, int y) const;
    // The tallest a feature may stand at a column: low near the base, tall at the ends.
    float allowedHeight(float x) const;
    bool nearBase(float x, float margin) const;

    // Fills a solid piece and lights it: texture, rounded edges, sunlit rim.
    void finishSolid(Painter& piece, const Painter::Mask& mask, Painter::Colour colour, int roundness) const;
    void paintContactShadow(Painter& layer, float x, float halfWidth) const;
    void paintPad(Painter& layer) const;
    void paintBoulders(Painter& layer) const;
    void paintLava(Painter& layer) const;
    void paintCrystals(Painter& layer) const;
    void paintRibs(Painter& layer) const;
    void paintDerricks(Painter& layer) const;
    void paintRuins(Painter& layer) const;
    void paintGlints(Painter& layer) const;

    const StageTheme& theme;
    Silhouette surface;
    // For every column, the lowest point of the surface within reach of the lit shading:
    // a pixel further below it than that reach is deep rock.
    std::vector<float> lowestNearby;
};
