// Loading the printing module.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapprinting.h"

#include "modules.h"

namespace velmiry {

MapPrinting *mapPrinting(QString *error)
{
    return loadedModule<MapPrinting>(QStringLiteral(VELMIRY_PRINTING_MODULE), error);
}

} // namespace velmiry
