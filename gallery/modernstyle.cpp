// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/modernstyle.h"

#include "core/colorvalue.h"
#include "gallery/contrast.h"

namespace gallery {

QString modernStyleSheet(std::int32_t background, const QSize &thumbnail, bool fitted, bool clips)
{
    // The text colour fills %2 twice: for body text and for the outline around the strip's current
    // picture, so that outline contrasts with the background as the text does.
    const TextColours colours = textColours(background);
    // A grid column holds a thumbnail, its padding and room for a label a little wider
    // than it, but never more than the window.
    const QString column = QString::number(thumbnail.width() + 48) + QLatin1String("px");
    // The five arguments fill their placeholders in one pass: %1 the background as an HTML colour,
    // %2 the text colour, %3 the link colour, %4 the grid column, %5 the strip's item width. With
    // a 100x75 thumbnail, %4 is "148px": columns are at least that wide, or the whole width in a
    // narrower window, and share what is left. Each strip item is 100px and does not shrink, so a
    // long strip scrolls, and "safe center" starts it at its first item rather than cutting both
    // ends.
    QString sheet = QStringLiteral(
               "*, *::before, *::after { box-sizing: border-box; }\n"
               "html { -webkit-text-size-adjust: 100%; text-size-adjust: 100%; }\n"
               "body {\n"
               "  margin: 0 auto;\n"
               "  padding: 1rem;\n"
               "  max-width: 90rem;\n"
               "  background-color: %1;\n"
               "  color: %2;\n"
               "  font-family: system-ui, -apple-system, \"Segoe UI\", Roboto, Helvetica, Arial, "
               "sans-serif;\n"
               "  line-height: 1.5;\n"
               "  overflow-wrap: anywhere;\n"
               "}\n"
               "a { color: %3; text-underline-offset: 0.15em; }\n"
               "a:hover { text-decoration-thickness: 0.15em; }\n"
               "a:focus-visible { outline: 2px solid currentColor; outline-offset: 2px; }\n"
               "img { max-width: 100%; height: auto; border: 0; }\n"
               "h1 { font-size: 1.5rem; line-height: 1.25; margin: 0.5rem 0; text-align: center; "
               "}\n"
               "header p { max-width: 40rem; margin: 0 auto 1.5rem; text-align: center; }\n"
               ".grid {\n"
               "  display: grid;\n"
               "  grid-template-columns: repeat(auto-fill, minmax(min(%4, 100%), 1fr));\n"
               "  gap: 1rem;\n"
               "  list-style: none;\n"
               "  margin: 0;\n"
               "  padding: 0;\n"
               "}\n"
               ".grid a { display: block; padding: 0.5rem; text-align: center; font-size: "
               "0.9375rem; }\n"
               ".grid img, .strip img { display: block; margin: 0 auto 0.25rem; }\n"
               ".pager { display: flex; gap: 0.5rem; margin: 0 auto 0.5rem; max-width: 40rem; }\n"
               ".pager a, .pager span {\n"
               "  flex: 1 1 0;\n"
               "  display: flex;\n"
               "  align-items: center;\n"
               "  justify-content: center;\n"
               "  min-height: 2.75rem;\n"
               "  padding: 0.5rem;\n"
               "  border: 1px solid currentColor;\n"
               "  border-radius: 0.5rem;\n"
               "  text-align: center;\n"
               "}\n"
               ".pager span { border-style: dashed; }\n"
               "figure { margin: 0 0 1rem; text-align: center; }\n"
               ".preview { display: block; margin: 0 auto; max-height: 85vh; object-fit: contain; "
               "}\n"
               ".full { display: inline-block; max-width: 100%; vertical-align: top; }\n"
               "figcaption { max-width: 40rem; margin: 0.75rem auto 0; }\n"
               ".details { max-width: 40rem; margin: -0.5rem auto 1rem; text-align: center; "
               "font-size: 0.875rem; opacity: 0.8; }\n"
               ".strip {\n"
               "  position: relative;\n"
               "  display: flex;\n"
               "  justify-content: safe center;\n"
               "  gap: 0.5rem;\n"
               "  overflow-x: auto;\n"
               "  list-style: none;\n"
               "  margin: 0 0 1rem;\n"
               "  padding: 0.25rem;\n"
               "}\n"
               ".strip li { flex: 0 0 auto; width: %5px; }\n"
               ".strip .current img { outline: 3px solid %2; outline-offset: 2px; }\n"
               "footer { margin-top: 2rem; font-size: 0.875rem; text-align: right; }\n")
        .arg(core::htmlColor(background), colours.text, colours.link, column,
             QString::number(thumbnail.width()));
    // In fitted grids each item becomes a flex box, so its link stretches to the row's height. The
    // link stacks picture and label from the bottom (flex-end), which lines up the labels of a row
    // under its tallest picture.
    if (fitted)
        sheet += QStringLiteral(
            ".grid li { display: flex; }\n"
            ".grid a { flex: 1 1 auto; display: flex; flex-direction: column; align-items: center; "
            "justify-content: flex-end; }\n");
    // The play mark is a circle and a triangle of borders, sharp at any density, over the
    // middle of the thumbnail.
    if (clips)
        sheet += QStringLiteral(
            ".poster { position: relative; display: block; width: fit-content; margin: 0 auto "
            "0.25rem; }\n"
            ".poster img { margin: 0; }\n"
            ".play { position: absolute; left: 50%; top: 50%; width: 2.5rem; height: 2.5rem; "
            "margin: -1.25rem 0 0 -1.25rem; border-radius: 50%; background: rgba(0, 0, 0, 0.6); "
            "box-shadow: 0 0 0 2px #fff; }\n"
            ".play::after { content: \"\"; position: absolute; left: 0.95rem; top: 0.75rem; "
            "border-style: solid; border-width: 0.5rem 0 0.5rem 0.85rem; border-color: "
            "transparent transparent transparent #fff; }\n"
            "video.preview { max-width: 100%; height: auto; background: #000; }\n"
            ".duration { margin: -0.25rem 0 0.5rem; text-align: center; font-size: 0.875rem; "
            "opacity: 0.8; }\n");
    // In the clip rules, the play mark's triangle is 0.85rem wide and 1rem tall inside a 2.5rem
    // circle. At top 0.75rem it spans 0.75 to 1.75rem, centred at 1.25rem. At left 0.95rem it
    // spans 0.95 to 1.8rem, a little right of the circle's middle.
    return sheet;
}

} // namespace gallery
