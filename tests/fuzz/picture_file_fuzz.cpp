// Pictures offered by a player, from any bytes: the reader either refuses
// the file or returns an 8-bit picture of a board's size, and never decodes
// more than such a picture.

#include <QImage>

#include <cstdint>
#include <cstdlib>

#include "data/picture_library.h"
#include "tests/fuzz/fuzz_support.h"
#include "view/picture_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::WriteScratch(data, size);
    PictureFile::TProblem problem = PictureFile::TProblem::None;
    const QImage picture = PictureFile::Load(QString::fromStdString(Fuzz::ScratchFile()), problem);
    if (picture.isNull() != (problem != PictureFile::TProblem::None))
        std::abort();
    if (!picture.isNull() && (picture.format() != QImage::Format_Indexed8 ||
                              PictureLibrary::SizeCodeOf(picture.width(), picture.height()) == 0))
        std::abort();
    return 0;
}
