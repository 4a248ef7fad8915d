#pragma once
// The colours of the bath: one enumeration for the bath's water and foam (BathManager::BathItemColor),
// the showers' looks (ShowerManager::BathSalt) and the products, so that a show passes its colour to
// both as it is. Everything that varies by colour is a row of the bath's colour table (content).

enum class BathItemColor : int {
  DEFAULT = 0,
  BLUE = 1,
  GLITTER = 2,
  GREEN = 3,
  ICE = 4,
  ORANGE = 5,
  RAINBOW = 6,
  RED = 7,
  ROSE = 8,
  SLIME = 9,
  VIOLET = 10,
  YELLOW = 11,
};
