// The accessibility factory that gives our pictures the graphic role.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictureaccess.h"

#include "picture.h"

#include <QAccessibleWidget>

namespace velmiry {

namespace {

// Asked for every class of an object from the most derived one up; a Picture answers at once.
QAccessibleInterface *pictureInterface(const QString &, QObject *object)
{
    if (auto *picture = dynamic_cast<Picture *>(object))
        return new QAccessibleWidget(picture, QAccessible::Graphic);
    return nullptr;
}

} // namespace

void installPictureAccessibility()
{
    QAccessible::installFactory(pictureInterface);
}

} // namespace velmiry
