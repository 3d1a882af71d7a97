#pragma once
// Where the office joins the stage chain and the map: the office room in screen mode.
#include <memory>

namespace zel {

class TOfficeTask;

namespace office_plug {

// Whether the map's office button opens the office.
[[nodiscard]] bool IsAvailable();
// The office room in screen mode (run with UpdateScreen); the fade starts clearing.
std::unique_ptr<TOfficeTask> CreateOffice();

} // namespace office_plug
} // namespace zel
