#pragma once
// Loading images for windows and the tray (implemented with the skin images, SkinImage.cpp).

#include <QIcon>
#include <string>

namespace DUI {

class MRender {
public:
    // The icon in the skin file `name` ("DeviceDriver.ico", "icon/app.svg"), or in the file at `name`
    // when that is a path to an existing file; a null icon when neither exists.
    static QIcon LoadIconFromFile(const std::string& name);
};

}  // namespace DUI
