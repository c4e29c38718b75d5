// StageForeground: paints the front layer, drawn over the craft: dark rock outcrops at
// both ends of the world and a drift of dust low over the ground. It stays transparent
// where the fight is, so the craft remain in view.
#pragma once

#include "image/Painter.h"

class StageTheme;

class StageForeground {
  public:
    explicit StageForeground(const StageTheme& stageTheme) : theme(stageTheme) {}

    Painter paint() const;

  private:
    void paintOutcrops(Painter& layer) const;
    void paintDust(Painter& layer) const;

    const StageTheme& theme;
};
