// The windows build's font seam: CreateFont and DeleteObject are GDI's own. Faces that render
// GDI fonts come with the Windows editor window; until then a font handle has no face, and
// LICE_CachedFont draws no text with it.
#include "font_face.h"

namespace lice {

FontFace* FontFaceOf(HFONT) { return nullptr; }

}  // namespace lice
