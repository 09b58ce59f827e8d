"""The people and things of the sample stories, as story entities."""
from storykit import Character, T, safe

MOODS = [("neutral", "Calm", "#86CBB8FF"), ("happy", "Happy", "#F8D25AFF"), ("sad", "Sad", "#7EA6D8FF"),
         ("surprised", "Surprised", "#EC7A5CFF")]

# character key -> display name, name colour, skin, outfits, hairs, wardrobe label keys
PEOPLE = {
    "player": ("{$player_name}", "#F8D25AFF", "light", ["raincoat", "kurta", "festival"], ["long", "short"]),
    "MalePlayername": ("{$player_name}", "#F8D25AFF", "light", ["kurta", "raincoat", "festival"], ["short", "long"]),
    "meera": ("Meera", "#EC7A5CFF", "warm", ["shawl", "festival", "raincoat"], ["braid"]),
    "kabir": ("Kabir", "#86CBB8FF", "deep", ["waistcoat", "kurta", "festival"], ["curly"]),
    "noor": ("Noor", "#F4A640FF", "deep", ["shawl", "festival"], ["long"]),
    "tariq": ("Tariq", "#86CBB8FF", "warm", ["waistcoat"], ["short"]),
}
NAMES_HI = {"Meera": "मीरा", "Kabir": "कबीर", "Noor": "नूर", "Tariq": "तारिक़"}
NAMES_AR = {"Noor": "نور", "Tariq": "طارق"}
LABELS = {"raincoat": "Yellow raincoat", "kurta": "Teal kurta", "festival": "Festival best", "shawl": "Rose shawl",
          "waistcoat": "Navy waistcoat", "long": "Long hair", "short": "Short hair", "braid": "Braid", "curly": "Curls"}


def entity(type_tag, name, **members):
    members.update(TypeTag=type_tag, EntityTag=f"{type_tag}:{name}", SafeTag=safe(f"{type_tag}:{name}"))
    return members


def outfit_set(chunk, owner, set_name, variants, sprite_of, label, faces_right=True, focus=0, wardrobe=True,
               moods=False):
    items = []
    for variant in variants:
        sprite = sprite_of(variant)
        chunk.use(sprite)
        tag = f"{owner}-{set_name}-{variant}"
        chunk.entities.append(entity("outfititem", tag, Tag=tag, Label=LABELS.get(variant, variant.title()),
                                     Description=f"outfit-{variant}" if not moods else "",
                                     MoodTag=variant if moods else "", sprite=sprite))
        items.append(f"outfititem:{tag}")
    chunk.entities.append(entity("outfitset", f"{owner}-{set_name}", OutfitItems=[None] * len(items),
                                 FacesRight=faces_right, FocusArea=focus, Label=label, AllowInWardrobe=wardrobe,
                                 __TaggedElements={"OutfitItems": {str(i): t for i, t in enumerate(items)}}))
    return f"outfitset:{owner}-{set_name}"


def person(chunk, key, behaviours=()):
    name, color, skin, outfits, hairs = PEOPLE[key]
    sets = [
        outfit_set(chunk, key, "body", [skin], lambda v: f"body-{v}", "__OutfitBody", wardrobe=False),
        outfit_set(chunk, key, "outfit", outfits, lambda v: f"outfit-{v}", "__OutfitClothes"),
        outfit_set(chunk, key, "hair", hairs, lambda v: f"hair-{v}", "__OutfitHair"),
        outfit_set(chunk, key, "face", [m for m, _, _ in MOODS], lambda v: f"face-{v}", "__OutfitFace", focus=1,
                   wardrobe=False, moods=True),
    ]
    elements = {"OutfitSets": {str(i): s for i, s in enumerate(sets)}}
    if behaviours:
        elements["Behaviours"] = {str(i): f"characterbehaviour:{b}" for i, b in enumerate(behaviours)}
    chunk.entities.append(entity(
        "character", key, NameText=name, NameColor=color, OutfitSets=[None] * len(sets), Behaviours=[None] * len(behaviours),
        ExpressionDependsOn="", ForceConversationSide=2 if key in ("player", "MalePlayername") else 0,
        ExpressionSets=[{"DependsOn": "", "__TaggedProperties": {"Set": sets[3]}}], __TaggedElements=elements))
    character = Character(key, name, color, sets)
    chunk.episode.characters[key] = character
    # Every character's name has its row, also a name that reads the same in every language (the reader's own,
    # a variable), so that no name is left out of the table.
    chunk.episode.translate(f"CHARACTER.{name}", "Name", T(name, hi=NAMES_HI.get(name, name), ar=NAMES_AR.get(name, name)))
    return character


def moods(chunk):
    for tag, label, color in MOODS:
        chunk.entities.append(entity("mood", tag, Tag=tag, Label=label, Color=color, IsDefault=tag == "neutral"))
    chunk.entities.append(entity("moodpalette", "sample", Moods=[None] * len(MOODS),
                                 __TaggedElements={"Moods": {str(i): f"mood:{m}" for i, (m, _, _) in enumerate(MOODS)}}))


def behaviour(chunk, tag, label):
    chunk.episode.translate(f"CHAR_BEHAVIOUR.{tag}", "Behaviour", label)
    label = label.en
    chunk.use("item-heart-up")
    chunk.use("item-heart-down")
    chunk.entities.append({"TypeTag": "characterbehaviour", "entityTag": tag, "EntityTag": f"characterbehaviour:{tag}",
                           "SafeTag": tag, "Label": label, "PositiveSprite": "item-heart-up",
                           "NegativeSprite": "item-heart-down", "Minimum": -5, "Maximum": 5, "DefaultValue": 0})


def inventory_item(chunk, tag, label, sprite):
    chunk.episode.translate(f"INVENTORY_ITEM.{tag}", "Item", label)
    label = label.en
    chunk.use(sprite)
    chunk.entities.append({"TypeTag": "inventoryitem", "RawEntityTag": tag, "EntityTag": f"inventoryitem:{tag}",
                           "SafeTag": safe(f"inventoryitem:{tag}"), "Label": label, "Sprite": sprite})
    return f"inventoryitem:{tag}"


def gem_cost(chunk, tag, label):
    chunk.entities.append({"TypeTag": "gemcost", "EntityTag": f"gemcost:{tag}", "SafeTag": tag, "Tag": tag,
                           "Label": label, "Cost": 0})


def guide(chunk, options):
    chunk.entities.append(entity("switchablecharacter", "guide", NameText="Guide", NameColor="#FDF1DCFF",
                                 CharacterOptions=[None] * len(options), OutfitSets=[], Behaviours=[],
                                 __TaggedElements={"CharacterOptions": {str(i): f"character:{o}" for i, o in enumerate(options)}}))
    chunk.episode.translate("CHARACTER.Guide", "Name", T("Guide", hi="मार्गदर्शक", ar="المرشد"))
    character = Character("guide", "Guide", "#FDF1DCFF", [], kind="switchablecharacter", options=options)
    chunk.episode.characters["guide"] = character
    return character


def strings(chunk, table):
    chunk.entities.append(entity("languagestrings", chunk.episode.id, Strings=table))
