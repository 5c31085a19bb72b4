/*
 * Reads a tier page's HTML through parsePage() into a TierPageReading for tests to compare: its
 * heading, its draw balls, per-tier counts and titles, notes, and the picks with their balls. A
 * page that is not well formed gives back only its fault. Tiers come from data-tier attributes,
 * counted from 1 and stored from index 0.
 */
#include "TierPageCheck.h"

#include "PageCheck.h"

namespace {

// The text of `element` and of the elements inside it, in document order.
std::string allText(const ParsedPage& page, const PageElement& element) {
  std::string text = element.text;
  // The element's own text comes before that of its children, depth first.
  for (int child : element.children) text += allText(page, page.elements[child]);
  return text;
}

}  // namespace

TierPageReading readTierPage(const std::string& html) {
  TierPageReading reading;
  ParsedPage page = parsePage(html);
  if (!page.wellFormed) {
    reading.fault = page.fault;
    return reading;
  }
  reading.wellFormed = true;
  reading.heading = pageHeading(page);
  for (const PageElement* ball : page.all("g", "draw-ball")) {
    const PageElement* circle = page.child(*ball, "circle");
    const PageElement* number = page.child(*ball, "text");
    // A broken ball is skipped and the reading goes on, so fault holds the last such message.
    if (circle == nullptr || number == nullptr) {
      reading.fault = "a draw ball without its circle or number";
      continue;
    }
    // Draw balls have no match mark, so the third field is left empty.
    reading.draw.push_back({number->text, circle->attribute("fill"), ""});
  }
  for (const PageElement* row : page.all("g", "summary")) {
    // data-tier counts from 1: tier 1 is stored in tableCounts[0]. std::stoi throws when the
    // attribute is not a number.
    int tier = std::stoi(row->attribute("data-tier"));
    for (int child : row->children) {
      if (page.elements[child].hasClass("count"))
        reading.tableCounts[tier - 1] = page.elements[child].text;
    }
  }
  for (const PageElement* section : page.all("g", "section")) {
    int tier = std::stoi(section->attribute("data-tier"));
    for (int child : section->children) {
      const PageElement& element = page.elements[child];
      if (element.hasClass("title")) reading.titles[tier - 1] = element.text;
      // Notes from all sections are gathered in page order, without their tier.
      if (element.hasClass("note")) reading.notes.push_back(element.text);
      if (!element.hasClass("pick")) continue;
      TierPagePick pick;
      pick.tier = tier;
      pick.winning = std::stoi(element.attribute("data-winning"));
      pick.bonus = std::stoi(element.attribute("data-bonus"));
      for (size_t k = 0; k < element.children.size(); ++k) {
        const PageElement& part = page.elements[element.children[k]];
        if (part.hasClass("who")) pick.who = allText(page, part);
        if (part.hasClass("meta")) pick.meta = allText(page, part);
        // Each ball is its circle and the number after it.
        if (part.name == "circle" && k + 1 < element.children.size()) {
          // Because of the k + 1 check, a circle that is the last child adds no ball. The element
          // after a circle is read as its number whatever its name.
          const PageElement& number = page.elements[element.children[k + 1]];
          pick.balls.push_back({number.text, part.attribute("fill"), part.attribute("data-match")});
        }
      }
      reading.picks.push_back(pick);
    }
  }
  return reading;
}
