#pragma once
// The XP edition's placeholder default profile ("Default" for any network), stored once per run
// when the skin's profile list page opens. It is only ever added: a store that holds a profile,
// or a value that cannot be read, keeps every value as it is.
#include <windows.h>

// What the store holds, as far as the placeholder cares.
enum class FirstProfileValue { Missing, Damaged, Hidden, Real };
struct PlaceholderStoreFacts {
    FirstProfileValue first = FirstProfileValue::Missing; // "Profile0"
    bool others = false; // any other "Profile<n>" value
};

enum class PlaceholderStep {
    Leave, // the store keeps what it holds
    StoreAlone, // an empty store: the placeholder becomes the whole list
    AddAfterHidden, // only the survey's hidden connect profile: the placeholder goes after it
};

// The rule: only an empty store, or one that holds the hidden profile and nothing else, gets
// the placeholder. A damaged first value is a value, not an empty store.
PlaceholderStep ChoosePlaceholderStep(const PlaceholderStoreFacts& facts);

// The facts of the selected adapter's profile key.
PlaceholderStoreFacts ReadPlaceholderStoreFacts();

// Applies the rule to the store under its lock and starts linking the placeholder when it was
// stored. Nothing without a started adapter (its profile key is unknown then). True when the
// placeholder was stored.
bool StorePlaceholderProfile();
