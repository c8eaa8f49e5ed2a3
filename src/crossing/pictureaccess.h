// Pictures as screen readers see them: graphics named and described by the window showing them.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace velmiry {

// Makes every Picture a graphic for assistive technology; safe to call more than once.
void installPictureAccessibility();

} // namespace velmiry
