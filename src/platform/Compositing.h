#pragma once

// Whether translucent windows really show what lies below them. Without a compositing manager an X11
// window's transparent pixels come out black, so such windows must shape themselves instead.
namespace Compositing {
bool active();
}
