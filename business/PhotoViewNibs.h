#pragma once

#include <QString>

class PhotoItemView;

// A photo view made by its class name, as a page loads the nib named after the class; nullptr
// for a name no photo view has.
PhotoItemView* LoadPhotoViewNib(const QString& className);
