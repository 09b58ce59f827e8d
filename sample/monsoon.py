"""Monsoon Lanterns: three episodes in Kesarpur, a hill town where the great clock has stopped on the eve
of the Festival of Light. Choices made in the first episode (helping Meera, the key, the lantern, her trust)
change the second and the third."""
import cast
from storykit import Episode, T

STORY = "monsoon-lanterns"
VARIABLES = [("player_name", "string", "Asha"), ("gender", "string", "female"), ("helped_meera", "boolean", False),
             ("lantern", "string", "paper"), ("found_key", "boolean", False), ("guide_outfit", "string", ""),
             ("wish", "string", ""), ("_switchablecharacter_switchablecharacter__guide", "string", "")]
GUIDE = "_switchablecharacter_switchablecharacter__guide"
STRINGS = {
    "outfit-raincoat": {"en": "Bright as a marigold, dry as a rooftop.", "hi": "गेंदे जैसा चटक, छत जैसा सूखा।"},
    "outfit-kurta": {"en": "Cool cotton, good for long walks.", "hi": "ठंडा सूती कपड़ा, लंबी सैर के लिए बढ़िया।"},
    "outfit-festival": {"en": "Saved all year for tonight.", "hi": "पूरे साल आज की रात के लिए सँभालकर रखा।"},
    "outfit-shawl": {"en": "Woven by Meera's grandmother.", "hi": "मीरा की दादी के हाथ का बुना।"},
    "outfit-waistcoat": {"en": "Pockets full of tiny screws.", "hi": "जेबें छोटे-छोटे पेंचों से भरी।"},
}


def opening_cast(chunk, guide=False):
    cast.moods(chunk)
    cast.behaviour(chunk, "trust", T("Meera's trust", hi="मीरा का भरोसा"))
    cast.inventory_item(chunk, "letter", T("Aunt Lata's letter", hi="लता बुआ का ख़त"), "item-letter")
    cast.inventory_item(chunk, "key", T("Brass key", hi="पीतल की चाबी"), "item-key")
    cast.inventory_item(chunk, "marigold", T("Marigold garland", hi="गेंदे की माला"), "item-marigold")
    cast.gem_cost(chunk, "monsoon-silk-lantern", "Silk lantern")
    cast.gem_cost(chunk, "monsoon-brass-lantern", "Brass lantern")
    for key in ("player", "MalePlayername"):
        cast.person(chunk, key)
    cast.person(chunk, "meera", behaviours=["trust"])
    cast.person(chunk, "kabir")
    if guide:
        cast.guide(chunk, ["meera", "kabir"])
    cast.strings(chunk, STRINGS)
    for tag in ("theme-rain", "theme-festival", "chime", "rain", "voice-chai-hi", "fg-rain", "fg-letter", "target-hook"):
        chunk.use(tag)


def episode_one():
    ep = Episode(STORY, "ep1-lanterns-in-the-rain", {
        "Title": {"en": "Lanterns in the Rain", "hi": "बारिश में लालटेनें"},
        "Description": {"en": "The last bus, a stopped clock and a stall full of light.",
                        "hi": "आख़िरी बस, एक रुकी हुई घड़ी और रोशनी से भरी एक दुकान।"},
        "Languages": ["en", "hi"], "IsFree": True, "Reward": {"currency": "GM", "amount": 2}, "Ads": 1}, VARIABLES)
    ep.languages = ["en", "hi"]
    intro = ep.chunk("intro", checkpoints=3)
    opening_cast(intro)
    b = intro.block("Arrival")
    b.music("theme-rain", 0.7)
    b.ambiance("rain", 0.4)
    b.show("bg-market", fade=1.2)
    b.show("fg-rain", "foreground", fade=1.5)
    b.narrate(T("The last bus of the night wheezes up the hill and leaves you in Kesarpur, in the rain.",
                hi="रात की आख़िरी बस हाँफती हुई पहाड़ी चढ़ती है और बारिश में भीगता केसरपुर सामने आ जाता है।"))
    b.narrate(T("Strings of paper lanterns sway over the market, glowing like a row of small moons.",
                hi="बाज़ार के ऊपर काग़ज़ की लालटेनों की लड़ियाँ झूल रही हैं, जैसे छोटे-छोटे चाँदों की कतार।"))
    b.narrate(T("Over the drumming rain, a tea seller calls out: \"Garma garam chai! Adrak wali chai, bas das rupaye!\"",
                hi="बारिश के शोर के बीच एक चायवाले की आवाज़ गूँजती है: \"गरमा गरम चाय! अदरक वाली चाय, बस दस रुपये!\""),
              voiceOverClip="voice-chai-hi")
    b.narrate(T("The note in your pocket has gone soft with rain. Aunt Lata's handwriting: \"Find the lantern stall. Ask for Meera.\"",
                hi="जेब में रखी पर्ची बारिश से नरम पड़ गई है। लता बुआ की लिखावट: \"लालटेन वाली दुकान ढूँढना। मीरा के बारे में पूछना।\""))
    b.narrate(T("In a puddle at your feet, your reflection wobbles in the lantern light.",
                hi="पैरों के पास भरे पानी में लालटेनों की रोशनी में आपकी परछाईं काँप रही है।"))
    b.vesk("gender_choice", outfitAssignments=[
        {"__TaggedProperties": {"character": "character:player"}, "keys": [None, None],
         "__TaggedElements": {"keys": {"0": "outfitset:player-hair", "1": "outfitset:player-outfit"}},
         "values": ["player-hair-long", "player-outfit-raincoat"]},
        {"__TaggedProperties": {"character": "character:MalePlayername"}, "keys": [None, None],
         "__TaggedElements": {"keys": {"0": "outfitset:MalePlayername-hair", "1": "outfitset:MalePlayername-outfit"}},
         "values": ["MalePlayername-hair-short", "MalePlayername-outfit-kurta"]}])
    b.comment("The gender choice only previews; the reader's own look is set here.")
    b.if_("gender", "male")
    b.vesk("set_outfit", outfitAssignments={
        "__TaggedProperties": {"character": "character:MalePlayername"}, "keys": [None, None],
        "__TaggedElements": {"keys": {"0": "outfitset:MalePlayername-hair", "1": "outfitset:MalePlayername-outfit"}},
        "values": ["MalePlayername-hair-short", "MalePlayername-outfit-kurta"]})
    b.else_()
    b.vesk("set_outfit", outfitAssignments={
        "__TaggedProperties": {"character": "character:player"}, "keys": [None, None],
        "__TaggedElements": {"keys": {"0": "outfitset:player-hair", "1": "outfitset:player-outfit"}},
        "values": ["player-hair-long", "player-outfit-kurta"]})
    b.end()
    b.checkpoint(1)
    b.hide("foreground", fade=1.0)
    b.vesk("begin_conversation")
    b.say("meera", T("You're standing in the only puddle in Kesarpur that reaches the ankles. That takes talent.",
                     hi="केसरपुर में टखनों तक पानी वाला यही एक गड्ढा है, और आपके पैर ठीक उसी में हैं। इसके लिए भी हुनर चाहिए।"), "happy")
    b.say("meera", T("I'm Meera. This is my grandmother's stall. And you are...?",
                     hi="मैं मीरा हूँ। यह मेरी दादी की दुकान है। और आप...?"), "neutral")
    b.player_input("player_name", "__MeeraCallsYou", "Asha")
    b.say("player", T("I'm {$player_name}. Aunt Lata sent me. She said you would know what to do with me.",
                      hi="मेरा नाम {$player_name} है। लता बुआ ने भेजा है। उन्होंने कहा था कि आपको पता होगा कि मेरा क्या करना है।"), "neutral")
    b.say("meera", T("Lata-ji's {$player_name}! She has talked about you all monsoon.",
                     hi="तो यही हैं {$player_name}, जिनकी लता जी बात करती हैं! पूरे मानसून वे बस आपकी ही बातें करती रही हैं।"), "surprised")
    b.say("meera", T("But you've come on a strange night. Look up at the clock tower.",
                     hi="पर आज की रात बड़ी अजीब है। ज़रा घंटाघर की ओर देखिए।"), "sad")
    b.narrate(T("Above the rooftops the great clock glows, its hands frozen at a quarter past eleven.",
                hi="छतों के ऊपर बड़ी घड़ी चमक रही है, उसकी सुइयाँ सवा ग्यारह पर जमी हुई हैं।"))
    b.say("meera", T("It stopped three days ago. The Festival of Light can't begin until it strikes midnight.",
                     hi="तीन दिन पहले यह रुक गई। जब तक यह आधी रात नहीं बजाती, रोशनी का त्योहार शुरू नहीं हो सकता।"), "sad")
    b.say("meera", T("And the keeper's room has been locked ever since old Mr. Dutta lost his key.",
                     hi="और जब से बूढ़े दत्ता जी की चाबी खोई है, घड़ीवाले का कमरा तब से बंद पड़ा है।"), "neutral")
    b.vesk("pause_conversation")
    b.narrate(T("A gust of wind rattles the stall. Half a dozen lanterns tip towards the mud.",
                hi="हवा का एक झोंका दुकान को झकझोर देता है। आधा दर्जन लालटेनें कीचड़ की ओर झुक जाती हैं।"))
    help_block = intro.block("HelpMeera")
    shelter_block = intro.block("TakeShelter")
    after = intro.block("AfterGust")
    b.menu(T("Catch the lanterns", hi="लालटेनें थाम लें"), help_block)
    b.menu(T("Duck under the awning", hi="छज्जे के नीचे छिप जाएँ"), shelter_block)
    h = help_block
    h.sound("chime", 0.6)
    h.set("helped_meera", True)
    h.vesk("change_behaviour", {"character": "character:meera", "behaviour": "characterbehaviour:trust"}, amount=2)
    h.vesk("continue_conversation")
    h.say("meera", T("You caught four! Nani would have given you a sweet for each one.",
                     hi="आपने चार थाम लीं! नानी होतीं तो हर एक के लिए एक मिठाई देतीं।"), "happy")
    h.call(after)
    s = shelter_block
    s.vesk("change_behaviour", {"character": "character:meera", "behaviour": "characterbehaviour:trust"}, amount=-1)
    s.vesk("continue_conversation")
    s.say("meera", T("Don't worry, I've got them. Mostly. That one was ugly anyway.",
                     hi="फ़िक्र मत कीजिए, मैंने सँभाल लीं। लगभग सारी। वैसे भी वह वाली सुंदर नहीं थी।"), "sad")
    s.call(after)
    a = after
    a.say("meera", T("You're shivering. You can't walk around Kesarpur dressed for the plains.",
                     hi="ठंड से आपके दाँत बज रहे हैं। केसरपुर में मैदानों वाले कपड़ों में नहीं घूमा जा सकता।"), "neutral")
    a.say("meera", T("Take something from the hooks behind me. Nani always keeps spares.",
                     hi="मेरे पीछे खूँटियों पर से कुछ ले लीजिए। नानी हमेशा कुछ फ़ालतू कपड़े रखती हैं।"), "happy")
    a.say("player", T("Something warm, please. Anything but another soggy cardigan.",
                      hi="बस कुछ गरम मिल जाए। एक और भीगा हुआ स्वेटर नहीं।"), "neutral", mode="Thought")
    a.if_("gender", "male")
    a.vesk("outfit_choice", {"character": "character:MalePlayername", "itemSet": "outfitset:MalePlayername-outfit"},
           itemTags=["MalePlayername-outfit-kurta", "MalePlayername-outfit-raincoat"])
    a.else_()
    a.vesk("outfit_choice", {"character": "character:player", "itemSet": "outfitset:player-outfit"},
           itemTags=["player-outfit-raincoat", "player-outfit-kurta"])
    a.end()
    a.say("player", T("Much better. Thank you, Meera.", hi="अब काफ़ी अच्छा लग रहा है। शुक्रिया, मीरा।"), "happy")
    a.vesk("end_conversation")
    a.checkpoint(2)
    a.end_intro("Market")

    main = ep.chunk("main")
    m = main.block("Market")
    drips = main.block("Drips")
    m.vesk("background_call", {"block": drips.tag})
    m.narrate(T("The market smells of wet earth, cardamom and hot oil. Somewhere a radio plays an old film song.",
                hi="बाज़ार से भीगी मिट्टी, इलायची और गरम तेल की ख़ुशबू आ रही है। कहीं कोई रेडियो पुराना फ़िल्मी गाना बजा रहा है।"))
    m.say("player", T("Does the whole town really stop because of one clock?",
                      hi="क्या सच में एक घड़ी की वजह से पूरा शहर रुक जाता है?"), "neutral")
    m.say("meera", T("In Kesarpur the clock is not just a clock. It tells the lake when to wake up.",
                     hi="केसरपुर में घड़ी सिर्फ़ घड़ी नहीं है। वही झील को बताती है कि कब जागना है।"), "neutral")
    m.say("meera", T("Now. If Mr. Dutta lost his key, it's somewhere in this market. He never goes anywhere else.",
                     hi="तो अब। अगर दत्ता जी की चाबी खोई है, तो वह इसी बाज़ार में कहीं होगी। वे और कहीं जाते ही नहीं।"), "neutral")
    m.say("meera", T("That lantern by the sweet shop has been flickering all evening. Lanterns don't flicker for nothing.",
                     hi="मिठाई की दुकान वाली वह लालटेन पूरी शाम से टिमटिमा रही है। लालटेनें बेवजह नहीं टिमटिमातीं।"), "surprised")
    inside = main.block("InsideLantern")
    search = main.block("SearchStalls")
    m.narrate(T("Tap the flickering lantern, or tap anywhere else to walk on.",
                hi="टिमटिमाती लालटेन पर टैप करें, या आगे बढ़ने के लिए कहीं और टैप करें।"), waitForClick=False, fadeWhenDone=False)
    m.chunk.use("item-lantern")
    m.vesk("show_clickable_sprite", {"onClickTarget": inside.tag}, sprite="item-lantern")
    m.say("meera", T("Suit yourself. But I'd bet my best lantern something's hiding in there.",
                     hi="जैसी आपकी मर्ज़ी। पर मैं अपनी सबसे अच्छी लालटेन की शर्त लगाती हूँ कि उसमें कुछ छिपा है।"), "neutral")
    m.call(search, "StopThenCall")
    i = inside
    i.sound("chime", 0.8)
    i.narrate(T("Inside the paper shade, folded small, is a letter with your name on it.",
                hi="काग़ज़ के उस आवरण के भीतर, छोटा-सा तह किया हुआ, एक ख़त है जिस पर आपका नाम लिखा है।"))
    i.vesk("pick_up_item", {"item": "inventoryitem:letter"})
    i.flash("fg-letter", 2.5)
    i.say("player", T("It's Aunt Lata's writing. \"When the clock stops, the key sleeps where the marigolds are sold.\"",
                      hi="यह लता बुआ की लिखावट है। \"जब घड़ी रुके, तो चाबी वहाँ सोती है जहाँ गेंदे बिकते हैं।\""), "surprised")
    i.call(search, "StopThenCall")
    k = search
    k.say("meera", T("Three stalls sell marigolds in this market. Which one do we try first?",
                     hi="इस बाज़ार में तीन दुकानों पर गेंदे बिकते हैं। पहले कौन-सी देखें?"), "neutral", waitForClick=False,
          fadeWhenDone=False)
    wrong1, right, wrong2 = main.block("FlowerCart"), main.block("TempleSteps"), main.block("SweetShop")
    for tag in ("item-marigold", "item-key", "item-shell"):
        m.chunk.use(tag)
    k.vesk("show_clickable_multi_sprite", None, {"onClickTargets": [wrong1.tag, right.tag, wrong2.tag]}, type=1,
           sprites=["item-marigold", "item-marigold", "item-marigold"], positions=[[0.2, 0.5], [0.5, 0.5], [0.8, 0.5]],
           onClickTargets=[None, None, None])
    wrong1.say("meera", T("Only petals and a very cross goat. Let's try the temple steps.",
                          hi="सिर्फ़ पंखुड़ियाँ और एक बहुत नाराज़ बकरी। चलिए, मंदिर की सीढ़ियाँ देखते हैं।"), "sad")
    wrong1.call(right, "StopThenCall")
    wrong2.say("meera", T("Just jalebis. Delicious, but not helpful. The temple steps, then!",
                          hi="बस जलेबियाँ। स्वादिष्ट, पर किसी काम की नहीं। तो फिर मंदिर की सीढ़ियाँ!"), "happy")
    wrong2.call(right, "StopThenCall")
    r = right
    r.narrate(T("Under a heap of orange garlands on the temple steps, something cold and heavy glints.",
                hi="मंदिर की सीढ़ियों पर नारंगी मालाओं के ढेर के नीचे कुछ ठंडा और भारी चमकता है।"))
    r.sound("chime")
    r.vesk("pick_up_item", {"item": "inventoryitem:key"})
    r.vesk("pick_up_item", {"item": "inventoryitem:marigold"})
    r.set("found_key", True)
    r.say("meera", T("Mr. Dutta's key! And a garland for luck. Nani says the lake goddess likes marigolds.",
                     hi="दत्ता जी की चाबी! और शुभ शगुन के लिए एक माला। नानी कहती हैं, झील की देवी को गेंदे पसंद हैं।"), "happy")
    r.checkpoint(3)
    r.say("kabir", T("Meera! Is that the tower key? I've been up and down this hill all night looking for it.",
                     hi="मीरा! क्या वह घंटाघर की चाबी है? मैं पूरी रात इसे ढूँढने के लिए पहाड़ी पर ऊपर-नीचे होता रहा हूँ।"), "surprised")
    r.say("meera", T("{$player_name}, this is Kabir. Mr. Dutta's apprentice. He talks to gears.",
                     hi="{$player_name}, ये कबीर हैं। दत्ता जी के शागिर्द। ये पुर्ज़ों से बातें करते हैं।"), "happy")
    r.say("kabir", T("Gears listen better than most people. Come to the tower tomorrow night. We'll need a lantern to see by.",
                     hi="पुर्ज़े ज़्यादातर लोगों से बेहतर सुनते हैं। कल रात घंटाघर आइए। देखने के लिए हमें एक लालटेन चाहिए होगी।"), "neutral")
    r.say("meera", T("Then take one of mine. The paper ones are free. The silk one is... special.",
                     hi="तो मेरी एक ले लीजिए। काग़ज़ वाली मुफ़्त हैं। रेशम वाली... ख़ास है।"), "neutral")
    silk, paper, close = main.block("SilkLantern"), main.block("PaperLantern"), main.block("Goodnight")
    brass = main.block("BrassLantern")
    r.menu(T("Take the silk lantern", hi="रेशम वाली लालटेन लें"), silk, cost="monsoon-silk-lantern")
    r.menu(T("Take the brass lantern", hi="पीतल वाली लालटेन लें"), brass, cost="monsoon-brass-lantern")
    r.menu(T("Take a paper lantern", hi="काग़ज़ वाली लालटेन लें"), paper)
    silk.set("lantern", "silk")
    silk.vesk("change_behaviour", {"character": "character:meera", "behaviour": "characterbehaviour:trust"}, amount=1)
    silk.say("meera", T("Nani stitched that one the year I was born. Take good care of it.",
                        hi="जिस साल मैं पैदा हुई थी, नानी ने वह वाली सिली थी। उसका अच्छे से ख़याल रखिएगा।"), "happy")
    silk.call(close, "StopThenCall")
    brass.set("lantern", "brass")
    brass.say("meera", T("That one was my grandfather's. It has seen more monsoons than the clock tower.",
                         hi="वह मेरे नाना जी की थी। उसने घंटाघर से भी ज़्यादा बरसातें देखी हैं।"), "happy")
    brass.call(close, "StopThenCall")
    paper.set("lantern", "paper")
    paper.say("meera", T("Good choice. Paper lanterns are braver than they look.",
                         hi="अच्छा चुनाव। काग़ज़ की लालटेनें जितनी दिखती हैं, उससे ज़्यादा बहादुर होती हैं।"), "neutral")
    paper.call(close, "StopThenCall")
    c = close
    c.vesk("exit_background_call", {"block": drips.tag})
    c.vesk("if_behaviour", {"character": "character:meera", "behaviour": "characterbehaviour:trust"}, comparison=1)
    c.say("meera", T("I'm glad Lata-ji sent you, {$player_name}. Kesarpur needed someone who catches lanterns.",
                     hi="मुझे ख़ुशी है कि लता जी ने आपको भेजा, {$player_name}। केसरपुर को लालटेनें थामने वाले किसी की ज़रूरत थी।"), "happy")
    c.else_()
    c.say("meera", T("Get some sleep, {$player_name}. Tomorrow the clock tower, and maybe fewer puddles.",
                     hi="थोड़ा सो लीजिए, {$player_name}। कल घंटाघर चलेंगे, और शायद कम गड्ढे मिलेंगे।"), "neutral")
    c.end()
    c.narrate(T("Far above, the frozen clock waits. For the first time in three days, the rain begins to ease.",
                hi="बहुत ऊपर रुकी हुई घड़ी इंतज़ार कर रही है। तीन दिनों में पहली बार बारिश थमने लगती है।"))
    c.stop_ambiance()
    c.finish_episode()
    d = drips
    d.label("again")
    d.wait(9)
    d.sound("chime", 0.25)
    d.jump("again")
    return ep


def episode_two():
    ep = Episode(STORY, "ep2-the-clock-tower", {
        "Title": {"en": "The Clock Tower", "hi": "घंटाघर"},
        "Description": {"en": "A locked door, a hundred steps and a clock that will not speak.",
                        "hi": "एक बंद दरवाज़ा, सौ सीढ़ियाँ और एक घड़ी जो बोलती नहीं।"},
        "Languages": ["en", "hi"], "IsFree": False, "Price": {"currency": "GM", "amount": 5},
        "Reward": {"currency": "GM", "amount": 2}, "Ads": 3}, VARIABLES)
    ep.languages = ["en", "hi"]
    intro = ep.chunk("intro", checkpoints=2)
    opening_cast(intro, guide=True)
    b = intro.block("Square")
    b.music("theme-rain", 0.6)
    b.show("bg-clocktower", fade=1.2)
    b.narrate(T("Kesarpur is quieter tonight. Shutters are half down, and the lanterns hang unlit, waiting.",
                hi="आज रात केसरपुर ज़्यादा ख़ामोश है। शटर आधे गिरे हैं, और लालटेनें बुझी हुई लटक रही हैं, इंतज़ार में।"))
    b.narrate(T("The next night the rain has thinned to mist. The tower square is empty except for the pigeons.",
                hi="अगली रात बारिश धुंध में बदल चुकी है। घंटाघर का चौक कबूतरों के सिवा बिल्कुल ख़ाली है।"))
    b.if_("helped_meera", True)
    b.say("meera", T("There you are! I told Nani how you caught the lanterns. She's sending samosas.",
                     hi="अरे, आप यहाँ हैं! मैंने नानी को बताया कि आपने लालटेनें कैसे थामी थीं। वे समोसे भेज रही हैं।"), "happy")
    b.else_()
    b.say("meera", T("You came. Good. Stay out of puddles tonight, please.",
                     hi="अच्छा हुआ, आप यहाँ हैं। आज रात गड्ढों से दूर रहिएगा, प्लीज़।"), "neutral")
    b.end()
    b.say("kabir", T("Mr. Dutta is asleep at last. He kept saying the clock was sulking, not broken.",
                     hi="दत्ता जी आख़िरकार सो गए। वे बार-बार कह रहे थे कि घड़ी ख़राब नहीं है, रूठी हुई है।"), "neutral")
    b.say("meera", T("Clocks don't sulk, Kabir.", hi="घड़ियाँ रूठती नहीं हैं, कबीर।"), "neutral")
    b.say("kabir", T("This one does. It sulked for a week when they painted the tower pink.",
                     hi="यह वाली रूठती है। जब घंटाघर गुलाबी रंगा गया था, तब यह हफ़्ते भर रूठी रही।"), "happy")
    b.say("kabir", T("The stairs are narrow. Only two can climb them. The other keeps watch down here.",
                     hi="सीढ़ियाँ तंग हैं। सिर्फ़ दो लोग चढ़ सकते हैं। तीसरा यहाँ नीचे पहरा देगा।"), "neutral")
    b.say("meera", T("{$player_name} chooses. It's your aunt's mystery, after all.",
                     hi="{$player_name} ही चुनें। आख़िर यह आपकी बुआ की पहेली है।"), "happy")
    b.narrate(T("Who climbs the tower with you?", hi="घंटाघर पर आपके साथ कौन चढ़ेगा?"))
    b.vesk("character_choice", {"characterSwitcher": "switchablecharacter:guide"})
    b.say("guide", T("Then it's you and me. Give me a moment to get ready.",
                     hi="तो फिर आप और मैं। तैयार होने के लिए मुझे एक पल दीजिए।"), "happy")
    b.vesk("outfit_choice__switchable_characters", {"characterSwitcher": "switchablecharacter:guide"},
           {"itemSets": ["outfitset:meera-outfit", "outfitset:kabir-outfit"]}, itemSets=[None, None],
           VariableName="guide_outfit")
    b.say("guide", T("Ready. Now, the door.", hi="तैयार। अब, दरवाज़ा।"), "neutral")
    b.say("player", T("Is it always this dark in there?", hi="क्या अंदर हमेशा इतना अँधेरा रहता है?"), "neutral")
    b.say("guide", T("Only since the clock stopped. The tower used to hum, like it was breathing.",
                     hi="सिर्फ़ तब से, जब से घड़ी रुकी है। पहले घंटाघर गुनगुनाता था, जैसे साँस ले रहा हो।"), "sad")
    b.checkpoint(1)
    b.if_("found_key", True)
    b.narrate(T("The door is old iron, green at the hinges. Choose what to open it with.",
                hi="दरवाज़ा पुराने लोहे का है, कब्ज़ों पर हरा ज़ंग लगा है। चुनिए कि इसे किससे खोलें।"), waitForClick=False,
              fadeWhenDone=False)
    b.vesk("show_inventory", {"targetItem": "inventoryitem:key"})
    b.sound("chime")
    b.narrate(T("The brass key turns with a sound like a sigh. The door swings open.",
                hi="पीतल की चाबी ऐसे घूमती है जैसे कोई लंबी साँस ले रहा हो। दरवाज़ा खुल जाता है।"))
    b.else_()
    b.say("kabir", T("No key? Then it's Mr. Dutta's spare, hidden where only apprentices look.",
                     hi="चाबी नहीं है? तो फिर दत्ता जी की फ़ालतू चाबी, जो वहाँ छिपी है जहाँ सिर्फ़ शागिर्द देखते हैं।"), "happy")
    b.vesk("pick_up_item", {"item": "inventoryitem:key"})
    b.set("found_key", True)
    b.end()
    b.end_intro("Stairs")

    main = ep.chunk("main")
    s = main.block("Stairs")
    s.show("bg-clocktower", fade=0)
    s.narrate(T("One hundred and eight steps spiral up into the dark. Your lantern throws long shadows on the wall.",
                hi="एक सौ आठ सीढ़ियाँ घूमती हुई अँधेरे में ऊपर जाती हैं। आपकी लालटेन दीवार पर लंबी परछाइयाँ डालती है।"))
    s.if_("lantern", "silk")
    s.say("guide", T("The silk lantern! It makes the whole stairwell look like sunrise.",
                     hi="रेशम वाली लालटेन! इससे पूरी सीढ़ी सूर्योदय जैसी लग रही है।"), "surprised")
    s.else_()
    s.say("guide", T("That little paper lantern is doing its best. So are my knees.",
                     hi="वह छोटी-सी काग़ज़ की लालटेन पूरी कोशिश कर रही है। मेरे घुटने भी।"), "happy")
    s.end()
    s.pan("right", 2.5)
    s.say("player", T("How many times have you climbed these stairs?", hi="ये सीढ़ियाँ आपने कितनी बार चढ़ी हैं?"), "neutral")
    s.say("guide", T("Enough to know that step sixty-one squeaks. Don't step on it, it wakes the pigeons.",
                     hi="इतनी बार कि पता है इकसठवीं सीढ़ी चरमराती है। उस पर पैर मत रखिएगा, कबूतर जाग जाते हैं।"), "happy")
    s.narrate(T("Step sixty-one squeaks. Somewhere above, forty pigeons say exactly what they think of that.",
                hi="इकसठवीं सीढ़ी चरमराती है। कहीं ऊपर, चालीस कबूतर खुलकर बता देते हैं कि उन्हें यह कैसा लगा।"))
    s.narrate(T("At the top, the clock room opens out: wheels as big as cartwheels, all of them still.",
                hi="ऊपर पहुँचकर घड़ी का कमरा खुलता है: बैलगाड़ी के पहियों जितने बड़े चक्के, सब के सब थमे हुए।"))
    s.pan("center", 2.0)
    s.say("guide", T("Look at them. Mr. Dutta oils every wheel on Sundays and talks to them on Mondays.",
                     hi="इन्हें देखिए। दत्ता जी हर रविवार हर चक्के में तेल डालते हैं और सोमवार को इनसे बातें करते हैं।"), "neutral")
    chat_yes, chat_no, chat_end = main.block("TalkToWheels"), main.block("JustLook"), main.block("ClockRoom")
    s.menu(T("Say hello to the wheels", hi="चक्कों को नमस्ते कहें"), chat_yes)
    s.menu(T("Just look around", hi="बस चारों ओर देखें"), chat_no)
    chat_yes.say("player", T("Hello, wheels. We've come to help. Please don't sulk.",
                             hi="नमस्ते, चक्को। हम मदद करने आए हैं। प्लीज़ रूठिए मत।"), "happy")
    chat_yes.say("guide", T("You'll fit in well here, {$player_name}.", hi="आपकी यहाँ ख़ूब जमेगी, {$player_name}।"), "happy")
    chat_yes.call(chat_end, "StopThenCall")
    chat_no.narrate(T("Dust hangs in the air like flour. Every wheel is still, as if holding its breath.",
                      hi="हवा में धूल आटे की तरह तैर रही है। हर चक्का थमा हुआ है, जैसे साँस रोके खड़ा हो।"))
    chat_no.call(chat_end, "StopThenCall")
    s = chat_end
    s.say("guide", T("There's a hook above the main wheel. Hang the lantern there so we can see the teeth.",
                     hi="मुख्य चक्के के ऊपर एक हुक है। लालटेन वहाँ टाँग दीजिए ताकि दाँते दिख सकें।"), "neutral",
          waitForClick=False, fadeWhenDone=False)
    s.chunk.use("item-lantern")
    s.vesk("show_draggable_sprite", sprite="item-lantern", spritePosition=[0.5, 0.15], targetZone=[0.5, 0.7],
           background="target-hook", backgroundPosition=[-256, -256], relativeBackground=True,
           lockHorizontal=False, lockVertical=False)
    s.sound("chime", 0.7)
    s.say("guide", T("Perfect. Now look: one tooth is missing from the escapement wheel. Someone took it out.",
                     hi="बढ़िया। अब देखिए: एस्केपमेंट चक्के का एक दाँता ग़ायब है। किसी ने उसे निकाला है।"), "surprised")
    s.say("player", T("Aunt Lata's letter said the key sleeps where the marigolds are sold. Maybe she knew about this too.",
                      hi="लता बुआ के ख़त में लिखा था कि चाबी वहाँ सोती है जहाँ गेंदे बिकते हैं। शायद उन्हें इसके बारे में भी पता था।"), "neutral")
    s.vesk("if_has_item", {"item": "inventoryitem:letter"})
    s.narrate(T("You unfold the letter again. On the back, in pencil, is a tiny drawing of the lake and a brass tooth.",
                hi="ख़त फिर से खोलने पर दिखता है कि उसके पीछे पेंसिल से झील और पीतल के एक दाँते का छोटा-सा चित्र बना है।"))
    s.say("guide", T("Mr. Dutta will want to see that. Leave it on his desk.",
                     hi="दत्ता जी यह ज़रूर देखना चाहेंगे। इसे उनकी मेज़ पर छोड़ दीजिए।"), "neutral")
    s.vesk("drop_item", {"item": "inventoryitem:letter"})
    s.end()
    s.say("guide", T("A brass tooth in the lake. Why would anyone throw part of a clock into the water?",
                     hi="झील में पीतल का दाँता? कोई घड़ी का हिस्सा पानी में क्यों फेंकेगा?"), "surprised")
    s.say("player", T("Aunt Lata never does anything without a reason. Even when the reason is strange.",
                      hi="लता बुआ कोई काम बिना वजह नहीं करतीं। चाहे वजह कितनी ही अजीब क्यों न हो।"), "neutral")
    s.checkpoint(2)
    s.vesk("begin_conversation")
    s.if_(GUIDE, "character__kabir")
    s.say("meera", T("Found anything up there? The pigeons and I are getting bored.",
                     hi="ऊपर कुछ मिला? कबूतर और मैं बोर हो रहे हैं।"), "neutral")
    s.else_()
    s.say("kabir", T("Found anything up there? The pigeons and I are getting bored.",
                     hi="ऊपर कुछ मिला? कबूतर और मैं बोर हो रहे हैं।"), "neutral")
    s.end()
    s.say("guide", T("A missing tooth and a map to the lake. The festival isn't lost yet.",
                     hi="एक ग़ायब दाँता और झील का नक़्शा। त्योहार अभी हाथ से नहीं गया।"), "happy")
    s.say("meera", T("Then tomorrow we go to the lake. Everyone in Kesarpur will be there with their lamps anyway.",
                     hi="तो कल हम झील चलेंगे। वैसे भी पूरा केसरपुर अपने दीयों के साथ वहीं होगा।"), "happy")
    s.vesk("end_conversation")
    s.vesk("exit_all_background_calls")
    s.say("kabir", T("Mr. Dutta will fuss, but I'll tell him in the morning. He likes bad news with his tea.",
                     hi="दत्ता जी हल्ला करेंगे, पर मैं उन्हें सुबह बता दूँगा। बुरी ख़बर उन्हें चाय के साथ पसंद है।"), "happy")
    s.narrate(T("On the way down, the tower is silent. But somewhere inside it, you could swear, a wheel twitches.",
                hi="नीचे उतरते हुए घंटाघर ख़ामोश है। पर कसम से, उसके भीतर कहीं कोई चक्का हल्का-सा हिलता है।"))
    s.finish_episode()
    return ep


def episode_three():
    ep = Episode(STORY, "ep3-festival-of-light", {
        "Title": {"en": "The Festival of Light", "hi": "रोशनी का त्योहार"},
        "Description": {"en": "A lake full of lamps, a wish, and midnight at last.",
                        "hi": "दीयों से भरी झील, एक मन्नत, और आख़िरकार आधी रात।"},
        "Languages": ["en", "hi"], "IsFree": False, "Price": {"currency": "GM", "amount": 40}, "Ads": 0}, VARIABLES)
    ep.languages = ["en", "hi"]
    intro = ep.chunk("intro", checkpoints=3)
    opening_cast(intro)
    b = intro.block("Evening")
    b.music("theme-festival", 0.6)
    b.show("bg-rooftop", fade=1.0)
    b.narrate(T("Kites still bob above the rooftops, and below, the lanes fill with people carrying unlit lamps.",
                hi="छतों के ऊपर अब भी पतंगें डोल रही हैं, और नीचे गलियाँ बिना जले दीये लिए लोगों से भरती जा रही हैं।"))
    b.say("kabir", T("I've cleaned the clock's wheels twice today. It still won't move without that tooth.",
                     hi="आज मैंने घड़ी के चक्के दो बार साफ़ किए। उस दाँते के बिना यह अब भी नहीं चलेगी।"), "sad")
    b.say("meera", T("Then we find it tonight. Nobody in Kesarpur is missing this festival.",
                     hi="तो हम उसे आज रात ढूँढ लेंगे। केसरपुर में कोई भी यह त्योहार नहीं चूकेगा।"), "neutral")
    b.narrate(T("The festival evening comes in gold. From Aunt Lata's rooftop, all of Kesarpur is visible.",
                hi="त्योहार की शाम सुनहरी होकर उतरती है। लता बुआ की छत से पूरा केसरपुर दिखाई देता है।"))
    b.say("meera", T("Nani sent clothes for tonight. You can't go to the lake in a raincoat, {$player_name}.",
                     hi="नानी ने आज रात के लिए कपड़े भेजे हैं। झील पर बरसाती में नहीं जा सकते, {$player_name}।"), "happy")
    b.vesk("empty_wardrobe", {"outfitSet": "outfitset:player-hair"})
    b.if_("gender", "male")
    b.vesk("build_wardrobe", {"character": "character:MalePlayername", "outfitSet": "outfitset:MalePlayername-outfit"},
           itemTags=["MalePlayername-outfit-festival", "MalePlayername-outfit-kurta"])
    b.vesk("outfit_choice", {"character": "character:MalePlayername", "itemSet": "outfitset:MalePlayername-outfit"},
           itemTags=[])
    b.else_()
    b.vesk("build_wardrobe", {"character": "character:player", "outfitSet": "outfitset:player-outfit"},
           itemTags=["player-outfit-festival", "player-outfit-raincoat"])
    b.vesk("outfit_choice", {"character": "character:player", "itemSet": "outfitset:player-outfit"}, itemTags=[])
    b.end()
    b.say("meera", T("Wait, turn around. Nani will want a full report.", hi="रुकिए, ज़रा घूमिए। नानी को पूरी रिपोर्ट चाहिए होगी।"), "happy")
    b.say("player", T("Do these suit me?", hi="ये कपड़े कैसे लग रहे हैं?"), "happy")
    b.say("meera", T("Like someone the lake goddess will listen to. Come on!",
                     hi="ऐसे, जिसकी बात झील की देवी ज़रूर सुनेंगी। चलिए!"), "happy")
    b.checkpoint(1)
    b.end_intro("Lake")

    main = ep.chunk("main")
    m = main.block("Lake")
    m.show("bg-festival", fade=1.5)
    m.ambiance("rain", 0.15)
    m.narrate(T("The lake is already crowded with lamps, hundreds of small flames drifting on black water.",
                hi="झील पहले से ही दीयों से भरी है, काले पानी पर तैरती सैकड़ों नन्ही लौएँ।"))
    m.narrate(T("Children race along the ghat steps. An old woman sings as she sets her lamp on the water.",
                hi="बच्चे घाट की सीढ़ियों पर दौड़ रहे हैं। एक बूढ़ी औरत गाते हुए अपना दीया पानी पर छोड़ती है।"))
    m.say("meera", T("That's Nani! She has floated a lamp every year for sixty years.",
                     hi="वे नानी हैं! साठ साल से वे हर साल एक दीया बहाती हैं।"), "happy")
    m.say("player", T("What does she wish for?", hi="वे क्या माँगती हैं?"), "neutral")
    m.say("meera", T("She never tells. She says a wish that is told sinks like a stone.",
                     hi="वे कभी नहीं बतातीं। कहती हैं, बताई हुई मन्नत पत्थर की तरह डूब जाती है।"), "neutral")
    m.say("kabir", T("Mr. Dutta says the missing tooth was dropped in the lake for luck, years ago. By your aunt.",
                     hi="दत्ता जी कहते हैं कि वह ग़ायब दाँता बरसों पहले शगुन के लिए झील में डाला गया था। आपकी बुआ ने।"), "surprised")
    m.say("meera", T("Lata-ji! Of course. The old custom: you give the lake something, and it gives something back.",
                     hi="लता जी! बिल्कुल। पुरानी रीत है: झील को कुछ दो, तो वह भी कुछ लौटाती है।"), "happy")
    m.narrate(T("What will you offer the lake?", hi="झील को क्या अर्पित किया जाए?"), waitForClick=False, fadeWhenDone=False)
    key_block, garland_block = main.block("OfferKey"), main.block("OfferGarland")
    m.vesk("item_choice", None, {"items": ["inventoryitem:key", "inventoryitem:marigold"],
                                 "itemTargets": [key_block.tag, garland_block.tag]},
           items=[None, None], itemTargets=[None, None])
    key_block.set("wish", "key")
    key_block.say("kabir", T("The tower key? Brave. Mr. Dutta will grumble, but he has a spare.",
                             hi="घंटाघर की चाबी? हिम्मत वाली बात है। दत्ता जी बड़बड़ाएँगे, पर उनके पास एक और है।"), "surprised")
    key_block.end_intro("Offering")
    garland_block.set("wish", "garland")
    garland_block.say("meera", T("Nani's marigolds. The goddess will be pleased, she always is with those.",
                                 hi="नानी के गेंदे। देवी प्रसन्न होंगी, इनसे वे हमेशा होती हैं।"), "happy")
    garland_block.end_intro("Offering")

    main1 = ep.chunk("main1")
    o = main1.block("Offering")
    o.sound("chime")
    o.narrate(T("The offering slips beneath the surface. For a moment nothing happens. Then the water glows.",
                hi="अर्पण पानी की सतह के नीचे उतर जाता है। एक पल कुछ नहीं होता। फिर पानी चमक उठता है।"))
    o.narrate(T("A small brass tooth washes up against the steps, bright as the day it was made.",
                hi="पीतल का एक छोटा-सा दाँता सीढ़ियों से आ लगता है, उतना ही चमकदार जितना बनने के दिन था।"))
    o.if_("wish", "key")
    o.say("kabir", T("The lake traded a key for a key. Your aunt would laugh.",
                     hi="झील ने चाबी के बदले चाबी दी। आपकी बुआ हँस पड़तीं।"), "happy")
    o.elif_("wish", "garland")
    o.say("meera", T("Flowers for a tooth. I'll never doubt Nani's stories again.",
                     hi="फूलों के बदले दाँता। अब मैं नानी की कहानियों पर कभी शक नहीं करूँगी।"), "happy")
    o.end()
    o.checkpoint(2)
    o.say("player", T("It's perfect. Not even a scratch.", hi="यह तो बिल्कुल सही-सलामत है। एक खरोंच तक नहीं।"), "surprised")
    o.say("meera", T("Nani is smiling at us from across the water. She knew. Of course she knew.",
                     hi="नानी पानी के उस पार से हमें देखकर मुस्कुरा रही हैं। उन्हें पता था। बेशक उन्हें पता था।"), "happy")
    o.say("kabir", T("Give it here, carefully. Brass this old bends if you look at it wrong.",
                     hi="ध्यान से, इधर दीजिए। इतना पुराना पीतल ग़लत नज़र से देखने पर भी मुड़ जाता है।"), "neutral")
    o.say("kabir", T("It's twenty to midnight. If we run, I can fit it in time.",
                     hi="बारह बजने में बीस मिनट हैं। अगर हम दौड़ें, तो मैं इसे वक़्त पर लगा सकता हूँ।"), "surprised")
    o.narrate(T("You run. Up the ghat steps, through the market, past the sleeping sweet shop.",
                hi="सब दौड़ पड़ते हैं। घाट की सीढ़ियों से ऊपर, बाज़ार के बीच से, सोती हुई मिठाई की दुकान के पास से।"))
    o.end_intro("Midnight")

    main2 = ep.chunk("main2")
    n = main2.block("Midnight")
    n.show("bg-clocktower", fade=1.0)
    n.narrate(T("Kabir disappears into the tower. You and Meera wait in the square, holding your breath.",
                hi="कबीर घंटाघर के भीतर ग़ायब हो जाते हैं। आप और मीरा चौक में साँस रोके इंतज़ार करते हैं।"))
    n.narrate(T("Inside the tower something clanks, then something else clanks louder, then Kabir says a word his mother wouldn't like.",
                hi="घंटाघर के भीतर कुछ खड़खड़ाता है, फिर कुछ और ज़ोर से खड़खड़ाता है, फिर कबीर कुछ ऐसा बोलते हैं जो उनकी माँ को पसंद नहीं आता।"))
    n.say("meera", T("Two minutes to midnight. Come on, come on...", hi="बारह बजने में दो मिनट। चलो, चलो..."), "sad")
    n.vesk("if_behaviour", {"character": "character:meera", "behaviour": "characterbehaviour:trust"}, comparison=1)
    n.say("meera", T("Whatever happens, {$player_name}, I'm glad it was you in that puddle.",
                     hi="जो भी हो, {$player_name}, मुझे ख़ुशी है कि उस गड्ढे में आपसे मुलाक़ात हुई।"), "happy")
    n.end()
    n.vesk("if_behaviour", {"character": "character:meera", "behaviour": "characterbehaviour:trust"}, comparison=2)
    n.say("meera", T("You know, you're not so bad. For someone who hides under awnings.",
                     hi="पता है, आपके साथ वक़्त अच्छा गुज़रा। छज्जों के नीचे छिपने के बावजूद।"), "neutral")
    n.end()
    n.vesk("if_behaviour", {"character": "character:meera", "behaviour": "characterbehaviour:trust"}, comparison=0)
    n.say("meera", T("Aunt Lata will want every detail. I'll tell her you were brilliant.",
                     hi="लता बुआ हर बात जानना चाहेंगी। मैं उन्हें बताऊँगी कि आपने कमाल कर दिया।"), "happy")
    n.end()
    n.wait(1.0)
    n.sound("chime", 1.0, wait=True)
    n.sound("chime", 1.0, wait=True)
    n.narrate(T("Bong. Bong. The great clock strikes twelve, and all across the lake the lamps flare brighter.",
                hi="टन्‌। टन्‌। बड़ी घड़ी बारह बजाती है, और झील के उस पार तक सारे दीये और तेज़ जल उठते हैं।"))
    n.show("bg-festival", fade=2.0)
    n.say("kabir", T("It works! It works! Mr. Dutta is dancing. I've never seen him dance.",
                     hi="चल गई! चल गई! दत्ता जी नाच रहे हैं। मैंने उन्हें कभी नाचते नहीं देखा।"), "happy")
    n.say("meera", T("Look at the lake, {$player_name}. Every lamp is burning at once.",
                     hi="झील की ओर देखिए, {$player_name}। सारे दीये एक साथ जल रहे हैं।"), "surprised")
    n.narrate(T("Somewhere on the far bank, a small figure in a yellow shawl waves. Aunt Lata, home at last.",
                hi="दूर किनारे पर पीली शॉल में एक छोटी-सी आकृति हाथ हिलाती है। लता बुआ, आख़िरकार घर लौट आईं।"))
    n.say("player", T("She came back for the festival. She must have planned all of this.",
                      hi="वे त्योहार के लिए लौट आईं। यह सब उन्हीं की योजना रही होगी।"), "surprised")
    n.say("meera", T("The letter, the key, the tooth in the lake... Your aunt is the best storyteller in Kesarpur.",
                     hi="ख़त, चाबी, झील में दाँता... आपकी बुआ केसरपुर की सबसे अच्छी क़िस्सागो हैं।"), "happy")
    n.say("kabir", T("And the clock's best friend. Listen to it tick. It sounds happy.",
                     hi="और घड़ी की सबसे अच्छी दोस्त। इसकी टिक-टिक सुनिए। ख़ुश लग रही है।"), "happy")
    n.say("player", T("Happy Festival of Light, Kesarpur.", hi="रोशनी का त्योहार मुबारक हो, केसरपुर।"), "happy")
    n.checkpoint(3)
    n.stop_music()
    n.finish_episode()
    return ep


EPISODES = [episode_one, episode_two, episode_three]
