// fontsheet: draws every glyph of the four fonts, each with its code, into
// a picture (binary PPM), for looking at the designs.
//
//   fontsheet OUT.ppm [SCALE]
int main() { return 0; }
