#include <gtest/gtest.h>

#include "platform/base/Math.h"

namespace {
void ExpectSameRotation(Quaternion a, Quaternion b) {
  // q and -q are the same rotation.
  float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  EXPECT_NEAR(std::fabs(dot), 1.0f, 1e-5f);
}
}  // namespace

TEST(QuaternionTest, EulerAnglesRoundTripInZeroTo360) {
  struct Case {
    Vector3 in, out;
  } cases[] = {
      {{0, 0, 0}, {0, 0, 0}},        {{0, 0, 90}, {0, 0, 90}},     {{0, 0, -90}, {0, 0, 270}},
      {{30, 40, 50}, {30, 40, 50}},  {{-30, 200, 10}, {330, 200, 10}}, {{0, 0, 360}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
    Vector3 e = Quaternion::Euler(c.in).eulerAngles();
    for (float v : {e.x, e.y, e.z}) {
      EXPECT_GE(v, 0.0f);
      EXPECT_LT(v, 360.0f);
    }
    ExpectSameRotation(Quaternion::Euler(e), Quaternion::Euler(c.in));
    auto near = [](float got, float want) { return std::fabs(Mathf::WrapAngle(got - want + 180) - 180) < 1e-3f; };
    EXPECT_TRUE(near(e.x, c.out.x) && near(e.y, c.out.y) && near(e.z, c.out.z)) << e.x << "," << e.y << "," << e.z;
  }
}

TEST(QuaternionTest, GimbalLockKeepsTheRotation) {
  for (float x : {90.0f, -90.0f}) {
    Quaternion q = Quaternion::Euler(x, 20, 35);
    ExpectSameRotation(Quaternion::Euler(q.eulerAngles()), q);
  }
}

TEST(QuaternionTest, AngleAxisWithoutAnAxisIsNoRotation) {
  Quaternion q = Quaternion::AngleAxis(90, {0, 0, 0});
  EXPECT_EQ(q, Quaternion::identity());
  Quaternion r = Quaternion::Euler(0, 0, 30) * q;
  ExpectSameRotation(r, Quaternion::Euler(0, 0, 30));
  EXPECT_NEAR(r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w, 1.0f, 1e-6f);
}

TEST(MatrixTest, InverseAffineUndoesTRS) {
  Matrix4 m = Matrix4::TRS({3, -2, 1}, Quaternion::Euler(10, 20, 30), {2, 0.5f, 3});
  Vector3 p{1.5f, -4, 2};
  Vector3 back = m.InverseAffine().MultiplyPoint(m.MultiplyPoint(p));
  EXPECT_NEAR(back.x, p.x, 1e-4f);
  EXPECT_NEAR(back.y, p.y, 1e-4f);
  EXPECT_NEAR(back.z, p.z, 1e-4f);
  Vector3 viaProduct = (m.InverseAffine() * m).MultiplyPoint(p);
  EXPECT_NEAR(viaProduct.x, p.x, 1e-4f);
  EXPECT_NEAR(viaProduct.y, p.y, 1e-4f);
}

TEST(MatrixTest, InverseAffineOfAFlattenedDepthKeepsThePlane) {
  // Objects flattened in depth (z scale 0), also through a turned, scaled, moved parent: the
  // inverse still takes a point of their plane back to its place in it.
  struct Case {
    Vector3 position, euler, scale;
  } cases[] = {
      {{0, 0, 0}, {0, 0, 0}, {1, 1, 0}},
      {{1, 2, 5}, {0, 0, 30}, {2, 3, 0}},
      {{-4, 1, 0}, {0, 0, 200}, {0.5f, 0.25f, 0}},
      {{3, -2, 1}, {10, 20, 30}, {2, 0.5f, 0}},  // turned out of the screen plane as well
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "scale " << c.scale.x << " " << c.scale.y << ", turn " << c.euler.z);
    Matrix4 m = Matrix4::TRS(c.position, Quaternion::Euler(c.euler), c.scale);
    Vector3 p{1.5f, -4, 0};
    Vector3 back = m.InverseAffine().MultiplyPoint(m.MultiplyPoint(p));
    EXPECT_NEAR(back.x, p.x, 1e-4f);
    EXPECT_NEAR(back.y, p.y, 1e-4f);
    // A direction in the plane comes back the same way.
    Vector3 d = m.InverseAffine().MultiplyVector(m.MultiplyVector({0, 1, 0}));
    EXPECT_NEAR(d.x, 0, 1e-4f);
    EXPECT_NEAR(d.y, 1, 1e-4f);
  }
  // A plane collapsed to a line has no inverse: everything goes to the origin, as before.
  Matrix4 line = Matrix4::TRS({1, 1, 0}, Quaternion::Euler(0, 0, 0), {0, 1, 0});
  Vector3 q = line.InverseAffine().MultiplyPoint({3, 3, 0});
  EXPECT_FLOAT_EQ(q.x, 0);
  EXPECT_FLOAT_EQ(q.y, 0);
}
