"""Dresses each level of the gameplay scene with its look (one module per level)."""

import dress_market
import dress_park
import dress_school
import dress_street
import dress_garage
import dress_otherside
import dress_dance
import dress_harbour

DRESSERS = {1: dress_market.dress, 2: dress_park.dress, 3: dress_school.dress, 4: dress_street.dress, 5: dress_garage.dress, 6: dress_otherside.dress, 7: dress_dance.dress, 8: dress_harbour.dress}


def dress(L):
    if L.n in DRESSERS:
        DRESSERS[L.n](L)
    return L
