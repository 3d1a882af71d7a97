#pragma once
// The logical screen every game picture and position is laid out on.

namespace zel {

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
constexpr int kScreenCenterX = kScreenWidth / 2;
constexpr int kScreenCenterY = kScreenHeight / 2;

} // namespace zel
