// StageBackdrop: paints what lies behind the battlefield: the banded dusk sky of the
// background strip, and the far layer with the moon, planet, sun or stars of the stage, two
// ranges of distant hills and the lights of far towers.
#pragma once

#include "image/Painter.h"

class Silhouette;
class StageTheme;

class StageBackdrop {
  public:
    explicit StageBackdrop(const StageTheme& stageTheme) : theme(stageTheme) {}

    // One pixel wide and as high as the screen: the game stretches it over the width.
    Painter paintSky() const;
    // The far layer, mostly transparent above its hills.
    Painter paintFarLayer() const;

    // The sky's colour at a height of the screen, pixels from the top.
    Painter::Colour skyAt(float y) const;

  private:
    void paintMoon(Painter& layer, Painter::Point centre, float radius) const;
    void paintRingedPlanet(Painter& layer, Painter::Point centre, float radius) const;
    void paintSettingSun(Painter& layer, Painter::Point centre, float radius) const;
    void paintStars(Painter& layer) const;
    void paintSkyBody(Painter& layer) const;
    // The outline of a range, `base` its lowest and `base - height` its highest row.
    Silhouette range(float base, float height, float featureScale, std::uint32_t seed) const;
    // Brightness factor of a range's pixel: flanks facing the sun lit, those facing away
    // shaded, and on mesas the bands of their layered rock.
    float rockLight(const Silhouette& ridge, int x, int y) const;
    void paintTowers(Painter& layer, const Silhouette& ground) const;

    const StageTheme& theme;
};
