// The pieces the program's HTML pages are written with: texts made safe to show, colours as CSS
// gives them, and the SVG shapes placed at fixed points. A page is UTF-8; what it shows is
// taken as it stands, a byte that is not well-formed UTF-8 shown as U+FFFD.
#ifndef TAVU_BYTES_PAGETEXT_H
#define TAVU_BYTES_PAGETEXT_H

#include <string>
#include <string_view>

// `text` made safe to show in HTML text or in a quoted attribute: the five characters that
// mean something in markup become references; a byte that is not part of well-formed UTF-8,
// and a control character other than the tab and the line feed, become U+FFFD.
std::string htmlEscaped(std::string_view text);
// The same, appended to `out`.
void appendHtmlEscaped(std::string& out, std::string_view text);

struct Rgb {
  int red;
  int green;
  int blue;
  std::string css() const;  // "#rrggbb"
};

// The SVG elements of a page, appended to `out` as they are drawn.
class Svg {
 public:
  // A text at (x, y) of the CSS class `style`, escaped; `extra` is more attributes as they
  // stand (each with its blank in front).
  void text(int x, int y, const char* style, std::string_view content,
            std::string_view extra = std::string_view());
  // A circle of `radius` around (x, y), with more attributes as they stand.
  void circle(int x, int y, int radius, std::string_view attributes);

  std::string out;
};

// " fill=\"#rrggbb\"", the attribute that fills a shape with `colour`.
std::string fillOf(const Rgb& colour);

#endif
