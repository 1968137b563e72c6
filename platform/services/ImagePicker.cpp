/*
 * Instance and Install go through the same ServiceSlot for ImagePicker, so the installed picker is
 * the one Instance hands out; Production builds the file-chooser picker.
 */
#include "platform/services/ImagePicker.h"

#include "platform/services/FileImagePicker.h"
#include "platform/services/ServiceSlot.h"

namespace platform {

ImagePicker& ImagePicker::Instance() { return ServiceSlot<ImagePicker>::Get(); }
void ImagePicker::Install(std::unique_ptr<ImagePicker> picker) { ServiceSlot<ImagePicker>::Install(std::move(picker)); }
std::unique_ptr<ImagePicker> ImagePicker::Production() { return std::make_unique<FileImagePicker>(); }

}  // namespace platform
