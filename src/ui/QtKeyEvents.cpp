/*
 * Turns a Qt key press or release into the decoder's key event from the native scan code and Num
 * Lock bit; any other event type gives an empty event.
 */
#include "ui/QtKeyEvents.h"

#include <QKeyEvent>

namespace vellomir {

RawKeyEvent DecodeQtKeyEvent(const QKeyEvent& event) {
    if (event.type() != QEvent::KeyPress && event.type() != QEvent::KeyRelease) return {};
    const KeyboardState state{(event.nativeModifiers() & kNativeNumLockMask) != 0};
    return DecodeKey(EvdevFromX11Keycode(static_cast<int>(event.nativeScanCode())),
                     event.type() == QEvent::KeyRelease, state);
}

}  // namespace vellomir
