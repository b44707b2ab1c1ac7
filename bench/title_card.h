#pragma once
// The three-second card shown before each benchmarked scene: the scene's picture, faded in from the colour
// the run stands in and out to the colour the scene starts from.

// White or black at either end of a card.
struct TitleCardFades {
  bool fromWhite;
  bool toWhite;
};

// The fades of card n (1..12) after the card shown last (PreviousTitleCard, 0 for none), which becomes n.
// A card fades in from the colour the previous card's successor starts from (black for the first card)
// and out to the colour scene n starts from.
TitleCardFades NextTitleCardFades(int n);

class TextureSlot;

// The card's view: 45 degrees over the window's aspect, near 0.1, far 30; leaves the model-view matrix current.
void SetTitleCardProjection();

// One frame of a card `ms` after its start, the picture from `card`, into the back buffer; the caller swaps.
void DrawTitleCardFrame(const TextureSlot& card, int ms, TitleCardFades fades);

// Shows card n, "data/sc<n>.jpg", for three seconds of its own timer, then deletes its texture. Takes no
// window events: a key pressed meanwhile ends the run once the scene has started.
void ShowTitleCard(int n);
