// QV_Motion: one frame of the free motion, the one place that fixes its order of steps. Every
// free-moving sprite moves by it, and a cannon's laser sight predicts its bullets' path with it,
// so the dots stay on the path the bullets really fly. Holds no state.
#pragma once

class QV_Motion {
  public:
    // Pixels and pixels per frame; speedY is positive upward, y grows downward. The position
    // moves by the speed from before this step; then gravity, friction (the fraction of the
    // speed taken off) and acceleration change the speed, in that order.
    static void step(float& x, float& y, float& speedX, float& speedY, float gravityX, float gravityY,
                     float frictionX, float frictionY, float accelerationX, float accelerationY) {
        x += speedX;
        y -= speedY;
        speedX += gravityX;
        speedY += gravityY;
        speedX -= frictionX * speedX;
        speedY -= frictionY * speedY;
        speedX += accelerationX;
        speedY += accelerationY;
    }
};
