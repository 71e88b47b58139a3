"""Velorin's Processing algorithms, one a module, named as their ids are
(velorin:reprojectlayer in reprojectlayer.py); what they share in base.py."""
