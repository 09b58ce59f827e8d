"""A small kit for writing episodes as Python: blocks of commands, story entities and translations,
written out as the chunk files, the translation table and the chunk's assets of a catalogue source."""
import csv
import io
import json
import os
import shutil

HERE = os.path.dirname(os.path.abspath(__file__))
ART = os.path.join(HERE, "art")
MEDIA = os.path.join(HERE, "media")

# Where each asset's master lives, by tag.
ASSETS = {}
for folder in ("backgrounds", "characters", "items", "overlays"):
    for name in sorted(os.listdir(os.path.join(ART, folder))):
        if name.endswith(".svg"):
            ASSETS[name[:-4]] = os.path.join(ART, folder, name)
for name in sorted(os.listdir(MEDIA)):
    if name.endswith(".ogg"):
        ASSETS[name[:-4]] = os.path.join(MEDIA, name)

# Class names of the commands, for the chunk's command mapping (tags that name no class here fall
# back to the class's own command information).
COMMANDS = {
    "command:flow:if": "Verdel.If", "command:flow:else_if": "Verdel.ElseIf", "command:flow:else": "Verdel.Else",
    "command:flow:end": "Verdel.End", "command:flow:jump": "Verdel.Jump", "command:flow:label": "Verdel.Label",
    "command:flow:wait": "Verdel.Wait", "command:variable:set_variable": "Verdel.SetVariable",
    "command:audio:play_music": "Verdel.PlayMusic", "command:audio:stop_music": "Verdel.StopMusic",
    "command:audio:play_sound": "Verdel.PlaySound", "command:audio:play_ambiance_sound": "Verdel.PlayAmbianceSound",
    "command:audio:stop_ambiance": "Verdel.StopAmbiance", "command:comment": "Verdel.Comment",
}
APP_COMMANDS = {
    "say": "SayCommand", "menu": "MenuCommand", "call": "CallCommand", "background_call": "BackgroundCallCommand",
    "exit_background_call": "ExitBackgroundCallCommand", "exit_all_background_calls": "ExitAllBackgroundCallsCommand",
    "end_intro": "EndIntroCommand", "exit_content": "EndContentCommand",
    "register_end_of_episode": "RegisterEndOfEpisodeCommand", "register_a_checkpoint": "RegisterProgressCheckpointCommand",
    "register_a_male_checkpoint": "RegisterMaleProgressCheckpointCommand", "show_ad": "ShowAdCommand",
    "begin_conversation": "BeginConversationCommand", "end_conversation": "EndConversationCommand",
    "pause_conversation": "PauseConversationCommand", "continue_conversation": "ContinueConversationCommand",
    "player_input": "PlayerInputCommand", "gender_choice": "GenderChoiceCommand", "show_sprite": "ShowSpriteCommand",
    "hide_sprite": "HideSpriteCommand", "show_sprite_at_any_position": "ShowSpriteAtAnyPosition",
    "move_image_to": "MoveImageTo", "show_clickable_sprite": "ShowClickableSpriteCommand",
    "show_clickable_multi_sprite": "ShowClickableMultiSpriteCommand", "show_draggable_sprite": "ShowDraggableSpriteCommand",
    "change_behaviour": "ChangeBehaviourCommand", "if_behaviour": "IfBehaviour", "character_choice": "SwitchCharacterCommand",
    "outfit_choice": "OutfitChoiceCommand", "outfit_choice__switchable_characters": "SwitchableCharacterOutfitChoiceCommand",
    "set_outfit": "SetOutfitCommand", "build_wardrobe": "BuildWardrobeCommand", "empty_wardrobe": "EmptyWardrobeCommand",
}
for tag, name in APP_COMMANDS.items():
    COMMANDS["command:vesk:" + tag] = "Quillmere.Player.Commands." + name
for tag in ("pause_conversation", "continue_conversation"):
    COMMANDS["command:vesk:" + tag] = ("Quillmere.Player.Assets.Vesk.Scripts.VerdelExtensions.Commands." +
                                       APP_COMMANDS[tag])
for tag, name in {"pick_up_item": "PickUpItemCommand", "drop_item": "DropItemCommand", "if_has_item": "HasItemCommand",
                  "show_inventory": "ShowInventoryCommand", "item_choice": "ItemChoiceCommand"}.items():
    COMMANDS["command:veskinventory:" + tag] = "Quillmere.Mirel.Inventory." + name

INVENTORY_COMMANDS = {"pick_up_item", "drop_item", "if_has_item", "show_inventory", "item_choice"}
LAYERS = {"background": 0, "foreground": 1, "front": 2}


def safe(text):
    return text.replace(":", "__").replace("-", "_")


class T:
    """A text with its translations: T("Hello", hi="नमस्ते")."""

    def __init__(self, en, **others):
        self.en = en
        self.others = others


class Block:
    def __init__(self, chunk, name):
        self.chunk, self.name = chunk, name
        self.item_id = chunk.next_id()
        self.tag = f"block:{chunk.loc_id}:{name}"
        self.commands = []

    def add(self, tag, refs=None, elements=None, **members):
        command = {"Tag": tag, "itemId": self.chunk.next_id()}
        command.update(members)
        if refs:
            command["__TaggedProperties"] = refs
        if elements:
            command["__TaggedElements"] = {k: {str(i): v for i, v in enumerate(vs)} for k, vs in elements.items()}
        self.commands.append(command)
        return command

    def vesk(self, name, refs=None, elements=None, **members):
        family = "veskinventory" if name in INVENTORY_COMMANDS else "vesk"
        return self.add(f"command:{family}:{name}", refs, elements, **members)

    # Lines and choices
    def say(self, who, text, mood=None, **options):
        if who == "player" and "MalePlayername" in self.chunk.episode.characters:
            # The reader speaks with the look of the variant chosen at the start of the story.
            self.if_("gender", "male")
            self.say("MalePlayername", text, mood, **options)
            self.else_()
            command = self.say("player-look", text, mood, **options)
            self.end()
            return command
        who = "player" if who == "player-look" else who
        refs = {}
        speaker = self.chunk.episode.characters.get(who)
        if speaker:
            refs["character"] = speaker.entity_tag
        if mood:
            refs["Mood"] = "mood:" + mood
        command = self.vesk("say", refs or None, storyText=text.en, description="", **options)
        name = speaker.name if speaker else ""
        self.chunk.episode.translate(f"SAY.{self.chunk.loc_id}.{command['itemId']}.{name}", "Say", text)
        return command

    def narrate(self, text, **options):
        return self.say(None, text, **options)

    def menu(self, text, target, cost=None, **options):
        refs = {"targetBlock": target.tag if isinstance(target, Block) else target}
        if cost:
            refs["cost"] = "gemcost:" + cost
        command = self.vesk("menu", refs, text=text.en, description="", **options)
        self.chunk.episode.translate(f"MENU.{self.chunk.loc_id}.{command['itemId']}", "Menu", text)
        return command

    def player_input(self, variable, prompt_key, default):
        """The prompt is a key of the catalogue's UI strings, which carry it in every language."""
        self.vesk("player_input", variableName=variable, inputLabel=prompt_key, DefaultName=default)

    # Pictures
    def show(self, tag, layer="background", fade=None, at=(0.5, 0.5)):
        self.chunk.use(tag)
        members = {"Sprite": tag, "ViewportPosition": list(at), "Layer": LAYERS[layer]}
        if fade is not None:
            members.update(overrideFadeDuration=True, fadeDuration=fade)
        self.vesk("show_sprite", **members)

    def hide(self, layer=None, fade=None):
        members = {"HideAll": layer is None, "Layer": LAYERS[layer or "background"]}
        if fade is not None:
            members.update(overrideFadeDuration=True, fadeDuration=fade)
        self.vesk("hide_sprite", **members)

    def flash(self, tag, seconds, layer="front", hide=True):
        self.chunk.use(tag)
        self.vesk("show_sprite_at_any_position", Sprite=tag, Position=[0.5, 0.5], Layer=LAYERS[layer],
                  WaitDuration=seconds, HideSprite=hide)

    def pan(self, towards, seconds=2.0, layer="background"):
        self.vesk("move_image_to", Layer=LAYERS[layer], MoveTowards={"left": 0, "center": 1, "right": 2}[towards],
                  tweeneTime=seconds)

    # Sound
    def music(self, tag, volume=0.7, fade=1.0):
        self.chunk.use(tag)
        self.add("command:audio:play_music", musicClip=tag, volume=volume, loop=True, fadeDuration=fade, atTime=0)

    def stop_music(self):
        self.add("command:audio:stop_music")

    def sound(self, tag, volume=1.0, wait=False):
        self.chunk.use(tag)
        self.add("command:audio:play_sound", soundClip=tag, volume=volume, waitUntilFinished=wait)

    def ambiance(self, tag, volume=0.5):
        self.chunk.use(tag)
        self.add("command:audio:play_ambiance_sound", soundClip=tag, volume=volume, loop=True)

    def stop_ambiance(self):
        self.add("command:audio:stop_ambiance")

    # Flow
    def set(self, key, value, op="Assign"):
        self.add("command:variable:set_variable", variable=key, setOperator=op, **data(self.chunk.kind(key), value))

    def if_(self, key, value, op="Equals", tag="command:flow:if"):
        self.add(tag, variable=key, compareOperator=op, **data(self.chunk.kind(key), value))

    def elif_(self, key, value, op="Equals"):
        self.if_(key, value, op, "command:flow:else_if")

    def else_(self):
        self.add("command:flow:else")

    def end(self):
        self.add("command:flow:end")

    def wait(self, seconds):
        self.add("command:flow:wait", _duration={"floatVal": seconds})

    def label(self, key):
        self.add("command:flow:label", key=key)

    def jump(self, key):
        self.add("command:flow:jump", _targetLabel={"stringVal": key})

    def comment(self, text):
        self.add("command:comment", commenterName="sample", commentText=text)

    def call(self, target, mode="WaitUntilFinished"):
        self.vesk("call", {"targetBlock": target.tag}, callMode=mode)

    def checkpoint(self, index):
        # Male and female readers share the checkpoints; each is reported with the reader's variant.
        self.if_("gender", "male")
        self.vesk("register_a_male_checkpoint", MaleCheckpointIndex=index)
        self.else_()
        self.vesk("register_a_checkpoint", CheckpointIndex=index)
        self.end()

    def end_intro(self, target="Main"):
        self.vesk("end_intro", TargetBlockName=target)

    def finish_episode(self):
        self.vesk("register_end_of_episode")
        self.vesk("show_ad")
        self.vesk("exit_content")


def data(kind, value):
    return {"string": {"stringData": {"stringVal": value}}, "boolean": {"booleanData": {"booleanVal": value}},
            "integer": {"integerData": {"integerVal": value}}}[kind]


class Character:
    def __init__(self, key, name, color, sets, behaviours=(), kind="character", options=()):
        self.key, self.name, self.color = key, name, color
        self.entity_tag = f"{kind}:{key}"
        self.kind, self.sets, self.behaviours, self.options = kind, sets, behaviours, options


class Chunk:
    def __init__(self, episode, name, checkpoints=0):
        self.episode, self.name, self.checkpoints = episode, name, checkpoints
        self.loc_id = f"{episode.id}-{name}"
        self.blocks, self.entities, self.assets = [], [], set()
        self._id = 0

    def next_id(self):
        self._id += 1
        return self._id

    def block(self, name):
        block = Block(self, name)
        self.blocks.append(block)
        return block

    def use(self, tag):
        if tag not in ASSETS:
            raise KeyError(f"no drawing or sound with tag '{tag}'")
        self.assets.add(tag)

    def kind(self, key):
        for k, kind, _ in self.episode.variables:
            if k == key:
                return kind
        raise KeyError(f"variable '{key}' is not declared")

    def flowchart(self):
        return {
            "Name": f"Flowchart ({self.name})", "Version": 1, "VeskVersion": "1.13.0",
            "LocalizationId": self.loc_id, "DefaultLanguage": "en", "FirstBlockId": self.blocks[0].item_id,
            "TotalCheckpoints": self.checkpoints, "BundlingId": "sample",
            "Variables": [{"Key": k, "Type": kind, "Value": v} for k, kind, v in self.episode.variables],
            "Blocks": [{"Tag": b.tag, "Name": b.name, "ItemId": b.item_id, "PositionX": 0, "PositionY": 120.0 * i,
                        "IsFirstBlock": i == 0, "Commands": b.commands} for i, b in enumerate(self.blocks)],
        }

    def mapping(self):
        used = sorted({c["Tag"] for b in self.blocks for c in b.commands})
        return {"Version": "1", "Mapping": {t: COMMANDS[t] for t in used if t in COMMANDS}}


class Episode:
    def __init__(self, story, id_, info, variables):
        self.story, self.id, self.info = story, id_, info
        self.variables = variables  # (key, "string" | "boolean" | "integer", start value)
        self.chunks, self.rows, self.characters, self.languages = [], [], {}, ["en"]

    def chunk(self, name, checkpoints=0):
        chunk = Chunk(self, name, checkpoints)
        self.chunks.append(chunk)
        return chunk

    def translate(self, key, description, text):
        # A text that several objects share (two looks of the reader have one name) has one row.
        if all(key != row[0] for row in self.rows):
            self.rows.append((key, description, text))

    def write(self, root):
        folder = os.path.join(root, "stories", self.story, "episodes", self.id)
        os.makedirs(folder, exist_ok=True)
        dump(os.path.join(folder, "episode.json"), self.info)
        tags = [t for t in self.languages if t != "en"]
        if tags:
            out = io.StringIO()
            writer = csv.writer(out, lineterminator="\n")
            writer.writerow(["Key", "Description", "Standard"] + tags)
            for key, description, text in self.rows:
                writer.writerow([key, description, escape(text.en)] + [escape(text.others.get(t, "")) for t in tags])
            with open(os.path.join(folder, "localisation.csv"), "w", encoding="utf-8") as f:
                f.write(out.getvalue())
        for chunk in self.chunks:
            base = os.path.join(folder, "chunks", chunk.name)
            os.makedirs(os.path.join(base, "assets"), exist_ok=True)
            dump(os.path.join(base, "flowchart.json"), chunk.flowchart())
            dump(os.path.join(base, "entities.json"), chunk.entities)
            dump(os.path.join(base, "command-mapping.json"), chunk.mapping())
            total = self.chunks[0].checkpoints
            dump(os.path.join(base, "chunk.json"), {"AssetSetTag": self.id, "EpisodeGameplayInfo": {"TotalCheckpoints": total}})
            for tag in sorted(chunk.assets):
                src = ASSETS[tag]
                shutil.copyfile(src, os.path.join(base, "assets", tag + os.path.splitext(src)[1]))


def escape(text):
    return text.replace("\n", "\\n")


def dump(path, value):
    with open(path, "w", encoding="utf-8") as f:
        json.dump(value, f, ensure_ascii=False, indent=1)
        f.write("\n")
