#pragma once

class TextField;

// Fitting a dialog's wrapped text into the room its drawing leaves for it.
namespace DialogTextFit {

// Sets a multi-line field smaller, down to `smallestSize` pixels, until it ends above
// `bottom`; a text still too tall at that size is cut after its last whole word that
// fits and ends in "…". A text that ends below `bottom` where it stands is moved up, no
// higher than `top`. Coordinates are those of the field's parent.
void fitAbove(TextField *field, double top, double bottom, int smallestSize);

} // namespace DialogTextFit
