#pragma once
// A group of radio buttons with consecutive ids, exchanged as the index of
// the button that is on.

class wxWindow;

// Moves `index` between the group of `count` buttons of `host` whose first
// id is `first` and the member. Saving with no button on, or showing an
// index outside the group, leaves the other side as it is.
void ExchangeRadios(wxWindow& host, int first, int count, int& index, bool save);
